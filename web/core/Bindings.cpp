// The session bound for the page (WebAssembly build only): every call takes
// and gives plain numbers and UTF-8 strings, the structured answers as JSON
// text (their shape: src/web/Session.h).
#include "web/Session.h"

#include <emscripten/bind.h>

namespace {

laboratory::Physics physicsNamed(const std::string& name)
{
    return name == "galilee" ? laboratory::Physics::Galilee : laboratory::Physics::Einstein;
}

void setLanguage(web::Session& s, const std::string& code)
{
    s.setLanguage(code == "en" ? laboratory::Language::English : laboratory::Language::French);
}

std::string builtIns()
{
    return web::Session::Json(web::Session::builtIns()).dump();
}

} // namespace

EMSCRIPTEN_BINDINGS(kestravo)
{
    using web::Session;
    emscripten::function("builtIns", &builtIns);
    emscripten::class_<Session>("Session")
        .constructor<>()
        .function("open", &Session::open)
        .function("openFile", &Session::openFile)
        .function("refuseFile", &Session::refuseFile)
        .function("hasScenario", &Session::hasScenario)
        .function("setLanguage", &setLanguage)
        .function("chooseFrame", &Session::chooseFrame)
        .function("setFreeBeta", &Session::setFreeBeta)
        .function("setPhysics", emscripten::optional_override([](Session& s, const std::string& name) {
                      s.setPhysics(physicsNamed(name));
                  }))
        .function("setTime", &Session::setTime)
        .function("restart", &Session::restart)
        .function("goToEnd", &Session::goToEnd)
        .function("step", &Session::step)
        .function("advance", &Session::advance)
        .function("setQuantity", &Session::setQuantity)
        .function("time", &Session::time)
        .function("timeText", emscripten::select_overload<std::string() const>(&Session::timeText))
        .function("state", emscripten::optional_override([](const Session& s) { return s.state().dump(); }))
        .function("scene", emscripten::optional_override([](const Session& s) { return s.scene().dump(); }))
        .function("diagram", emscripten::optional_override([](const Session& s) { return s.diagram().dump(); }))
        .function("ticks", emscripten::optional_override([](const Session& s, double scale, double gap) {
                      return s.ticks(scale, gap).dump();
                  }))
        .function("table", emscripten::optional_override([](const Session& s) { return s.table().dump(); }))
        .function("tableTsv", &Session::tableTsv)
        .function("eventsTsv", &Session::eventsTsv)
        .function("scenarioFile", &Session::scenarioFile)
        .function("fileName", &Session::fileName);
    emscripten::constant("fileBytes", double(Session::FileBytes));
}
