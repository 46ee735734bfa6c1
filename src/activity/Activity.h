#pragma once
// An activity: the ordered steps through which a student predicts, then sees.
// Each step stops the laboratory at a moment, asks a question, and says what
// kind of answer it waits for; the right answer is never written down: the
// laboratory computes it (AnswerKey.h). Standard C++ only, so that every
// edition of the program plays activities from this same model.

#include <optional>
#include <string>
#include <vector>

namespace activity {

enum class Language { French, English };

// A text in both languages, UTF-8.
struct Text {
    std::string fr;
    std::string en;

    const std::string& in(Language language) const { return language == Language::English ? en : fr; }
    bool empty() const { return fr.empty() && en.empty(); }
    bool operator==(const Text& other) const { return fr == other.fr && en == other.en; }
    bool operator!=(const Text& other) const { return !(*this == other); }
};

// The caps of an activity's fields, checked by ActivityReader.
namespace limits {
constexpr int steps = 50;
constexpr int titleCharacters = 200;
constexpr int questionCharacters = 1000;
constexpr int explanationCharacters = 2000;
constexpr int choices = 8;
constexpr int choiceCharacters = 200;
constexpr int orderEvents = 10;
constexpr double magnitude = 1e6; // a moment's time, a tolerance
} // namespace limits

// Where the laboratory stops before the question: at an event, or at a time
// of a frame.
struct Moment {
    std::string event; // an event's id; empty: the time below
    std::string frame; // with a time: the frame it is read in
    double t = 0;
    bool operator==(const Moment& other) const
    {
        return event == other.event && frame == other.frame && t == other.t;
    }
};

// What a number is: each kind of quantity the laboratory computes.
enum class Quantity {
    Reading,   // the reading of `clock` at `event`
    Time,      // `event`'s t in `frame`
    Place,     // `event`'s x in `frame`
    Between,   // `second`'s t minus `event`'s t, in `frame`
    Length,    // the length of the train `clock` measured in `frame`
    Reception, // the reading of `observer` when the light of `event` reaches it
};

enum class Kind {
    Number, // a quantity, within a tolerance
    Order,  // which of `events` comes first in `frame`, or whether they are simultaneous
    Choice, // one of the given answers
    Spot,   // a point in the diagram drawn in `frame`: where `event` is
    Line,   // a point of `of`'s line of simultaneity through `event`, in the diagram drawn in `frame`
};

// What the window shows once the answer is given, besides the right value.
enum class Show { Light, Simultaneity, Table, Readings };

struct Choice {
    Text text;
    bool right = false;
    // A wrong answer the research names (Mistake.h), by its key; empty: none.
    std::string mistake;
    bool operator==(const Choice& other) const
    {
        return text == other.text && right == other.right && mistake == other.mistake;
    }
};

struct Step {
    Moment moment;
    Text question;
    Kind kind = Kind::Number;
    // Number
    Quantity quantity = Quantity::Time;
    std::string clock;    // Reading (a clock, car clock's train or traveller), Length (a train)
    std::string event;    // Reading, Time, Place, Between (the first), Reception, Spot, Line
    std::string second;   // Between: the second event
    std::string frame;    // Time, Place, Between, Length, Order; Spot and Line: the diagram's frame
    std::string of;       // Line: the frame whose simultaneity is asked
    // The observer whose receptions make the common mistakes (reception
    // times given for events' times, an order judged by the light); for
    // Reception, the clock the light reaches. Empty: none.
    std::string observer;
    std::vector<std::string> events; // Order
    std::vector<Choice> choices;     // Choice
    double tolerance = 0;            // Number, Spot, Line: in the scenario's units; Order: simultaneity
    Text explanation;                // shown after the answer; may be empty
    std::vector<Show> show;
    bool retries = true;
    bool operator==(const Step& other) const;
};

struct Activity {
    Text title;
    std::vector<Step> steps;
    bool operator==(const Activity& other) const { return title == other.title && steps == other.steps; }
};

// Code points of a UTF-8 text (a broken sequence counts one a byte).
int characters(const std::string& utf8);

// The ids the words of the file use, as the file spells them.
const char* kindName(Kind kind);
const char* quantityName(Quantity quantity);
const char* showName(Show show);

} // namespace activity
