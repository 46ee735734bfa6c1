/*
 * Joins separately translated paragraphs into one string, with the title first.
 * IntroductionForm::Open() takes everything before the first carriage return as the accessible
 * name, so the title must stay a line of its own.
 */
#include "shell/Introduction.h"

namespace {

// Two carriage returns: an empty line between paragraphs.
const QString ParagraphBreak = QString(QChar(13)) + QChar(13);

} // namespace

QString Introduction::TextIntro() const
{
    // The adjacent literals inside one tr() form a single translation key, so changing even a
    // space there loses the paragraph's translation until the catalogues follow. Line feeds must
    // stay out of the text: Open() compares it with the shown text, whose line feeds have become
    // carriage returns, and would find a difference every time.
    return tr("Relativité restreinte")
        + ParagraphBreak
        + tr("Premier postulat:")
        + ParagraphBreak
        + tr("Toutes les lois de la physique sont les mêmes dans tous les référentiels "
             "d'inertie.")
        + ParagraphBreak
        + tr("Chacun est au repos dans sont propre référentiel. "
             "Une personne qui se trouve dans un vaisseau spatial ultrarapide "
             "ne peut pas dire si elle est en mouvement ou pas. "
             "Les objets de l'extérieur vont défiler devant elle "
             "tandis qu'à l'intérieur tout se passe normalement:  sa masse ne va pas augmenter, "
             "son coeur ne va pas battre  avec une cadence inhabituelle ...")
        + ParagraphBreak
        + tr("Deuxième postulat:")
        + ParagraphBreak
        + tr("La vitesse de la lumière dans le vide est la même dans tout référentiel d'inertie."
             " Elle ne s'ajoute pas à la vitesse de la source.")
        + ParagraphBreak
        + tr("Ainsi, l'hypothèse de Newton que le temps est absolu est écartée. "
             "Par contre, la vitesse de la lumière dans le vide est absolue. "
             "Conséquence: la vitesse de la lumière c devient un "
             "facteur de conversion entre le temps et la distance. Une année-lumière est la distance "
             "parcourue par la lumière en une année et x / c "
             "est le temps que met la lumière pour parcourir la distance x. "
             "Le temps devient une grandeur "
             "géométrique et on parle de l'espace-temps.");
}
