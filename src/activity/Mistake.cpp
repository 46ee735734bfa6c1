#include "activity/Mistake.h"

#include <iterator>

namespace activity {

namespace {

struct MistakeWords {
    Mistake mistake;
    const char* key;
    Text name;
    Text explanation;
};

const MistakeWords Words[] = {
    {Mistake::Reception, "reception",
     {"réception prise pour l'événement", "reception taken for the event"},
     {"Vous avez donné l'instant où la lumière vous atteint, pas celui de l'événement.",
      "You gave the time the light reaches you, not the time of the event."}},
    {Mistake::OrderOfReceptions, "orderOfReceptions",
     {"ordre jugé à l'arrivée de la lumière", "order judged by the light's arrival"},
     {"Vous avez jugé dans l'ordre où la lumière arrive chez l'observateur, pas dans l'ordre des instants des "
      "événements dans ce référentiel.",
      "You judged by the order in which the light reaches the observer, not by the events' times in this frame."}},
    {Mistake::CoordinateForProper, "coordinateForProper",
     {"temps du référentiel pris pour le temps propre", "frame time taken for proper time"},
     {"Vous avez donné le temps du référentiel, pas ce que marque l'horloge qui voyage (son temps propre).",
      "You gave the frame's time, not what the moving clock reads (its proper time)."}},
    {Mistake::ProperForCoordinate, "properForCoordinate",
     {"temps propre pris pour le temps du référentiel", "proper time taken for frame time"},
     {"Vous avez donné le temps propre d'une horloge, pas le temps mesuré dans ce référentiel.",
      "You gave a clock's proper time, not the time measured in this frame."}},
    {Mistake::OtherFrame, "otherFrame",
     {"réponse dans un autre référentiel", "answer in another frame"},
     {"Vous avez répondu dans un autre référentiel que celui demandé.",
      "You answered in another frame than the one asked."}},
    {Mistake::RestLength, "restLength",
     {"longueur au repos prise pour la longueur mesurée", "rest length taken for measured length"},
     {"Vous avez donné la longueur au repos, pas celle mesurée dans ce référentiel, où l'objet bouge.",
      "You gave the rest length, not the length measured in this frame, where the object moves."}},
    {Mistake::Galilean, "galilean",
     {"réponse de la physique de Galilée", "Galilean answer"},
     {"C'est ce que donnerait la physique de Galilée, avec un même temps pour tous les référentiels.",
      "That is what Galileo's physics would give, with one time for every frame."}},
    {Mistake::DiagramAxes, "diagramAxes",
     {"axes du diagramme pris pour ceux de l'autre référentiel", "diagram's axes taken for the other frame's"},
     {"Vous avez suivi les axes du diagramme, qui sont ceux de son référentiel, pas ceux de l'autre référentiel.",
      "You followed the diagram's axes, which belong to its own frame, not to the other frame."}},
};

const Mistake Order[] = {Mistake::Reception,  Mistake::OrderOfReceptions, Mistake::CoordinateForProper,
                         Mistake::ProperForCoordinate, Mistake::OtherFrame, Mistake::RestLength,
                         Mistake::Galilean,   Mistake::DiagramAxes};

const MistakeWords& words(Mistake mistake)
{
    for (const MistakeWords& w : Words)
        if (w.mistake == mistake)
            return w;
    return Words[0];
}

} // namespace

const char* mistakeKey(Mistake mistake)
{
    return words(mistake).key;
}

std::optional<Mistake> mistakeFromKey(const std::string& key)
{
    for (const MistakeWords& w : Words)
        if (key == w.key)
            return w.mistake;
    return std::nullopt;
}

const Mistake* allMistakes(int* count)
{
    *count = int(std::size(Order));
    return Order;
}

Text mistakeExplanation(Mistake mistake, const Text& frame)
{
    if (mistake == Mistake::OtherFrame && !frame.empty())
        return {"Vous avez répondu dans le référentiel « " + frame.fr + " », pas dans celui demandé.",
                "You answered in the frame \"" + frame.en + "\", not in the one asked."};
    return words(mistake).explanation;
}

Text mistakeName(Mistake mistake)
{
    return words(mistake).name;
}

} // namespace activity
