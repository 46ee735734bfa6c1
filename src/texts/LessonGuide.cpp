/*
 * Builds the lesson guide as one HTML string by joining headings and paragraphs in reading order.
 * Each French source text goes through tr() first and is escaped afterwards, so translators handle
 * plain text and the tags come from the two helpers alone. Nothing is cached: a call uses the
 * translation installed at that moment, so a guide already shown keeps its old language until it
 * is built again.
 */
#include "texts/LessonGuide.h"

namespace {

// `level` goes into the tag name unchecked, so it must be 1 to 6; the guide uses 2 for its title
// and 3 for its sections.
QString heading(const QString& text, int level)
{
    // The order of the arg() calls matters. The level fills both %1 markers first, giving
    // "<h3>%2</h3>" for level 3; the text goes in last, so a "%1" inside it is not taken for a
    // marker.
    return QStringLiteral("<h%1>%2</h%1>").arg(level).arg(text.toHtmlEscaped());
}

QString paragraph(const QString& text)
{
    // Plain joining, with no markers, leaves a percent sign in the text as it is.
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

QString LessonGuide::html(const QString& keysHtml)
{
    // The figures in the texts must agree with each other: 1 km in 20 - 10 = 10 s gives 100 m/s,
    // and 100 m/s for 2.0 s gives 200 m. keysHtml is appended unescaped, so it must already be
    // valid HTML; if empty, the last heading stands alone.
    return heading(tr("Guide de la leçon"), 2)
        + paragraph(tr("Choisissez une leçon dans le menu « Sujets ». L'animation se joue sur l'image ; "
                       "les horloges affichent leurs temps dans la bande sous l'image, et le cadre "
                       "blanc explique ce qui se passe. Les boutons qui apparaissent en bas de la "
                       "fenêtre continuent la leçon. Le menu « Introduction » présente les deux postulats "
                       "de la relativité restreinte."))
        + heading(tr("Mesure de la vitesse relative"), 3)
        + paragraph(tr("Un train de cinq voitures passe devant deux horloges synchronisées A et B, "
                       "distantes de 1 km. Chacune s'arrête quand l'avant du train passe devant elle : "
                       "10 s et 20 s, soit une vitesse de 100 m/s. Le bouton « Référentiel Train » refait "
                       "la mesure depuis l'intérieur d'une voiture : un pylône défile devant la fenêtre et "
                       "passe entre deux horloges du train distantes de 100 m en 1 s."))
        + heading(tr("Mesure d'une longueur en mouvement"), 3)
        + paragraph(tr("Une seule horloge, au milieu, tourne pendant que le train passe devant elle et "
                       "indique 2,0 s. À 100 m/s, le train mesure donc 200 m."))
        + heading(tr("Relativité"), 3)
        + paragraph(tr("Les horloges A et B le long des rails et l'horloge à l'avant du train mesurent le "
                       "temps entre deux événements : l'avant du train en face de A, puis en face de B. "
                       "A et B indiquent 5 s, l'horloge du train 3 s : c'est la dilatation du temps. "
                       "« Interprétation » explique ce résultat, « Question » demande ce qu'indique "
                       "l'horloge A dans le référentiel du train, et « Réf. Train » montre les mêmes "
                       "événements vus du train par deux voyageurs, Bill et Bob."))
        + heading(tr("Encore Simultanéité"), 3)
        + paragraph(tr("Trois fusées se suivent ; celle du milieu envoie un signal lumineux vers l'avant et "
                       "un vers l'arrière. Cas non relativiste : les vitesses s'ajoutent et les deux signaux "
                       "arrivent en même temps. Cas relativiste, réf. astronautes : les fusées sont au "
                       "repos et les signaux arrivent en même temps. Cas relativiste, réf. labo : la lumière "
                       "garde sa vitesse, le signal vers l'arrière arrive le premier ; les deux arrivées ne "
                       "sont pas simultanées pour le laboratoire."))
        + heading(tr("Touches"), 3)
        + paragraph(tr("Une leçon peut être mise en pause, avancée image par image, ralentie ou accélérée "
                       "depuis le menu « Animation » ; le menu « Affichage » agrandit la scène."))
        + keysHtml;
}
