#include "shell/Introduction.h"

namespace {

// Two carriage returns: an empty line between paragraphs.
const QString ParagraphBreak = QString(QChar(13)) + QChar(13);

} // namespace

QString Introduction::TextIntro() const
{
    return QStringLiteral("Relativité restreinte")
        + ParagraphBreak
        + QStringLiteral("Premier postulat:")
        + ParagraphBreak
        + QStringLiteral("Toutes les lois de la physique sont les mêmes dans tous les référentiels ")
        + QStringLiteral("d'inertie.")
        + ParagraphBreak
        + QStringLiteral("Chacun est au repos dans sont propre référentiel. ")
        + QStringLiteral("Une personne qui se trouve dans un vaisseau spatial ultrarapide ")
        + QStringLiteral("ne peut pas dire si elle est en mouvement ou pas. ")
        + QStringLiteral("Les objets de l'extérieur vont défiler devant elle ")
        + QStringLiteral("tandis qu'à l'intérieur tout se passe normalement:  sa masse ne va pas augmenter, ")
        + QStringLiteral("son coeur ne va pas battre  avec une cadence inhabituelle ...")
        + ParagraphBreak
        + QStringLiteral("Deuxième postulat:")
        + ParagraphBreak
        + QStringLiteral("La vitesse de la lumière dans le vide est la même dans tout référentiel d'inertie.")
        + QStringLiteral(" Elle ne s'ajoute pas à la vitesse de la source.")
        + ParagraphBreak
        + QStringLiteral("Ainsi, l'hypothèse de Newton que le temps est absolu est écartée. ")
        + QStringLiteral("Par contre, la vitesse de la lumière dans le vide est absolue. ")
        + QStringLiteral("Conséquence: la vitesse de la lumière c devient un ")
        + QStringLiteral("facteur de conversion entre le temps et la distance. Une année-lumière est la distance ")
        + QStringLiteral("parcourue par la lumière en une année et x / c ")
        + QStringLiteral("est le temps que met la lumière pour parcourir la distance x. ")
        + QStringLiteral("Le temps devient une grandeur ")
        + QStringLiteral("géométrique et on parle de l'espace-temps.");
}
