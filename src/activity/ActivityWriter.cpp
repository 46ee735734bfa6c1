#include "activity/ActivityWriter.h"

#include <nlohmann/json.hpp>

namespace activity {

using nlohmann::json;

namespace {

json textJson(const Text& t)
{
    return json{{"fr", t.fr}, {"en", t.en}};
}

} // namespace

json ActivityWriter::toJson(const Activity& activity)
{
    json steps = json::array();
    for (const Step& s : activity.steps) {
        json o;
        o["kind"] = kindName(s.kind);
        if (s.moment.event.empty())
            o["moment"] = json{{"frame", s.moment.frame}, {"t", s.moment.t}};
        else
            o["moment"] = json{{"event", s.moment.event}};
        o["question"] = textJson(s.question);
        switch (s.kind) {
        case Kind::Number:
            o["quantity"] = quantityName(s.quantity);
            switch (s.quantity) {
            case Quantity::Reading: o["clock"] = s.clock; o["event"] = s.event; break;
            case Quantity::Time:
            case Quantity::Place: o["event"] = s.event; o["frame"] = s.frame; break;
            case Quantity::Between: o["from"] = s.event; o["to"] = s.second; o["frame"] = s.frame; break;
            case Quantity::Length: o["train"] = s.clock; o["frame"] = s.frame; break;
            case Quantity::Reception: o["event"] = s.event; break;
            }
            if (!s.observer.empty() && s.quantity != Quantity::Length)
                o["observer"] = s.observer;
            o["tolerance"] = s.tolerance;
            break;
        case Kind::Order:
            o["events"] = s.events;
            o["frame"] = s.frame;
            if (!s.observer.empty())
                o["observer"] = s.observer;
            if (s.tolerance > 0)
                o["tolerance"] = s.tolerance;
            break;
        case Kind::Choice: {
            json choices = json::array();
            for (const Choice& c : s.choices) {
                json choice{{"text", textJson(c.text)}};
                if (c.right)
                    choice["right"] = true;
                if (!c.mistake.empty())
                    choice["mistake"] = c.mistake;
                choices.push_back(choice);
            }
            o["choices"] = choices;
            break;
        }
        case Kind::Spot:
            o["event"] = s.event;
            o["frame"] = s.frame;
            o["tolerance"] = s.tolerance;
            break;
        case Kind::Line:
            o["event"] = s.event;
            o["of"] = s.of;
            o["frame"] = s.frame;
            o["tolerance"] = s.tolerance;
            break;
        }
        if (!s.explanation.empty())
            o["explanation"] = textJson(s.explanation);
        if (!s.show.empty()) {
            json shows = json::array();
            for (Show show : s.show)
                shows.push_back(showName(show));
            o["show"] = shows;
        }
        if (!s.retries)
            o["retries"] = false;
        steps.push_back(o);
    }
    return json{{"title", textJson(activity.title)}, {"steps", steps}};
}

} // namespace activity
