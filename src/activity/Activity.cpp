#include "activity/Activity.h"

namespace activity {

bool Step::operator==(const Step& o) const
{
    return moment == o.moment && question == o.question && kind == o.kind && quantity == o.quantity
        && clock == o.clock && event == o.event && second == o.second && frame == o.frame && of == o.of
        && observer == o.observer && events == o.events && choices == o.choices && tolerance == o.tolerance
        && explanation == o.explanation && show == o.show && retries == o.retries;
}

int characters(const std::string& utf8)
{
    int count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Number: return "number";
    case Kind::Order: return "order";
    case Kind::Choice: return "choice";
    case Kind::Spot: return "place";
    case Kind::Line: return "simultaneity";
    }
    return "number";
}

const char* quantityName(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Reading: return "reading";
    case Quantity::Time: return "t";
    case Quantity::Place: return "x";
    case Quantity::Between: return "between";
    case Quantity::Length: return "length";
    case Quantity::Reception: return "reception";
    }
    return "t";
}

const char* showName(Show show)
{
    switch (show) {
    case Show::Light: return "light";
    case Show::Simultaneity: return "simultaneity";
    case Show::Table: return "table";
    case Show::Readings: return "readings";
    }
    return "light";
}

} // namespace activity
