#include "laboratory/ScenarioReader.h"

#include "activity/ActivityReader.h"
#include "laboratory/Limits.h"
#include "laboratory/ScenarioFiles.h"
#include "laboratory/ScenarioWriter.h"
#include "spacetime/NumberText.h"
#include "spacetime/Utf8.h"

#include <QFile>
#include <QFileInfo>
#include "laboratory/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace laboratory {

namespace {

const std::string Format = "kestravo-scenario";
constexpr int Version = 1;

// The scenario's own texts are still Qt's strings.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string u8(const QString& text)
{
    return text.toStdString();
}

struct Failure {
    std::string message;
};

std::string sub(const std::string& path, const char* key)
{
    return path.empty() ? std::string(key) : path + '.' + key;
}

std::string item(const std::string& path, int index)
{
    return path + '[' + std::to_string(index) + ']';
}

// A number as a reader of the file would write it: 1000000, 0.6, 1e-12.
std::string shown(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return spacetime::shortestText(value, 'g');
}

bool validId(const std::string& id)
{
    const std::vector<char32_t> characters = spacetime::utf8::decode(id);
    if (characters.empty() || spacetime::utf8::length(id) > limits::idCharacters)
        return false;
    for (char32_t c : characters)
        if (!spacetime::utf8::isLetterOrNumber(c) && c != '-' && c != '_')
            return false;
    return true;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : ", ") + w;
    return out;
}

} // namespace

std::string ScenarioReader::openRegularFile(QFile& file, const QString& path, Language language)
{
    auto cannotOpen = [&path, language](const std::string& cause) {
        return Wording::message(language, "%1 : impossible d'ouvrir le fichier (%2)").arg(u8(path), cause).text();
    };
    // Opened without waiting and looked at before any read: a named pipe with
    // no writer would block the open for ever, a device would never end.
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(QString::fromLocal8Bit(std::strerror(errno)).toStdString());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return folder ? Wording::message(language, "%1 : c'est un dossier, pas un fichier de scénario").arg(u8(path))
                      : Wording::message(language, "%1 : ce n'est pas un fichier ordinaire (tube, périphérique…) : un "
                                                   "scénario se lit dans un fichier")
                            .arg(u8(path));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpen(u8(file.errorString()));
    }
    return {};
}

ReadResult ScenarioReader::fromFile(const QString& path, Language language)
{
    ReadResult result;
    // The built-in files are compiled into the program.
    if (path.startsWith(QLatin1Char(':'))) {
        const QString name = QFileInfo(path).fileName();
        const auto bytes = path.section(QLatin1Char('/'), 0, -2) == QLatin1String(":/scenarios")
            ? scenarioFile(name.toStdString())
            : std::nullopt;
        if (!bytes) {
            result.error = qs(Wording::message(language, "%1 : impossible d'ouvrir le fichier (%2)")
                                 .arg(u8(path), QString::fromLocal8Bit(std::strerror(ENOENT)).toStdString()));
            return result;
        }
        result = fromJson(QByteArray(bytes->data(), qsizetype(bytes->size())), language);
        if (!result.ok())
            result.error = qs(Wording::message(language, "%1 : %2").arg(u8(name), u8(result.error)));
        return result;
    }
    QFile file(path);
    const std::string notAFile = openRegularFile(file, path, language);
    if (!notAFile.empty()) {
        result.error = qs(notAFile);
        return result;
    }
    // Never more than the cap plus one byte: a huge file is refused unread.
    const QByteArray bytes = file.read(limits::fileBytes + 1);
    if (bytes.size() > limits::fileBytes) {
        const qint64 size = std::max<qint64>(QFileInfo(path).size(), bytes.size());
        result.error =
            qs(Wording::message(language, "%1 : le fichier fait %2 octets, plus que les %3 qu'un scénario peut faire")
                  .arg(u8(path))
                  .arg(static_cast<long long>(size))
                  .arg(static_cast<long long>(limits::fileBytes)));
        return result;
    }
    result = fromJson(bytes, language);
    if (!result.ok())
        result.error = qs(Wording::message(language, "%1 : %2").arg(u8(QFileInfo(path).fileName()), u8(result.error)));
    return result;
}

ReadResult ScenarioReader::withValues(const Scenario& scenario, const QuantityValues& values, Language language)
{
    ReadResult result;
    Scenario s = scenario;
    for (const auto& [name, value] : values) {
        // A structured binding is not a variable a lambda may capture (C++17).
        auto found = std::find_if(s.quantities.begin(), s.quantities.end(),
                                  [&wanted = name](const Quantity& q) { return q.name == wanted; });
        if (found == s.quantities.end()) {
            std::vector<std::string> names;
            for (const Quantity& q : s.quantities)
                names.push_back(u8(q.name));
            const std::string wanted = spacetime::utf8::left(u8(name), limits::idCharacters);
            result.error = qs(names.empty()
                                 ? Wording::message(language, "le scénario n'a pas de grandeur « %1 » : il n'en a aucune")
                                       .arg(wanted)
                                 : Wording::message(language, "le scénario n'a pas de grandeur « %1 » (%2)")
                                       .arg(wanted, joined(names)));
            return result;
        }
        found->value = value;
    }
    return fromJson(ScenarioWriter::toJson(s), language);
}

ReadResult ScenarioReader::fromJson(const QByteArray& json, Language language)
{
    ReadResult result;
    if (json.size() > limits::fileBytes) {
        result.error =
            qs(Wording::message(language, "le scénario fait %1 octets, plus que les %2 qu'un scénario peut faire")
                  .arg(static_cast<long long>(json.size()))
                  .arg(static_cast<long long>(limits::fileBytes)));
        return result;
    }
    const JsonText::Parsed parsed = JsonText::parse(json.toStdString(), language);
    if (!parsed.value) {
        result.error = qs(Wording::message(language, "JSON invalide à l'octet %1 : %2")
                             .arg(static_cast<long long>(parsed.offset))
                             .arg(parsed.error));
        return result;
    }
    if (!parsed.value->is_object()) {
        result.error = qs(Wording::in(language, "le document n'est pas un objet JSON"));
        return result;
    }
    try {
        ScenarioReader reader(language);
        result.scenario = reader.scenario(*parsed.value);
    } catch (const Failure& failure) {
        result.error = qs(failure.message);
    }
    return result;
}

void ScenarioReader::fail(const std::string& path, const std::string& message) const
{
    throw Failure{path.empty() ? message : say("%1 : %2").arg(path, message).text()};
}

std::string ScenarioReader::typeName(const nlohmann::json& value) const
{
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::null: return say("null");
    case Type::boolean: return say("un booléen");
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float: return say("un nombre");
    case Type::string: return say("une chaîne");
    case Type::array: return say("un tableau");
    case Type::object: return say("un objet");
    case Type::binary:
    case Type::discarded: break;
    }
    return say("rien");
}

void ScenarioReader::onlyKeys(const nlohmann::json& o, const std::string& path, std::initializer_list<const char*> keys)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* key : keys)
            known = known || it.key() == key;
        if (!known)
            fail(path, say("champ inconnu « %1 »").arg(spacetime::utf8::left(it.key(), limits::idCharacters)));
    }
}

const nlohmann::json& ScenarioReader::required(const nlohmann::json& o, const std::string& path, const char* key)
{
    const auto found = o.find(key);
    if (found == o.end())
        fail(sub(path, key), say("champ manquant"));
    return *found;
}

const nlohmann::json& ScenarioReader::objectField(const nlohmann::json& o, const std::string& path, const char* key)
{
    const nlohmann::json& value = required(o, path, key);
    if (!value.is_object())
        fail(sub(path, key), say("un objet est attendu, pas %1").arg(typeName(value)));
    return value;
}

const nlohmann::json& ScenarioReader::arrayField(const nlohmann::json& o, const std::string& path, const char* key)
{
    const nlohmann::json& value = required(o, path, key);
    if (!value.is_array())
        fail(sub(path, key), say("un tableau est attendu, pas %1").arg(typeName(value)));
    return value;
}

std::string ScenarioReader::stringField(const nlohmann::json& o, const std::string& path, const char* key)
{
    const nlohmann::json& value = required(o, path, key);
    if (!value.is_string())
        fail(sub(path, key), say("une chaîne est attendue, pas %1").arg(typeName(value)));
    return value.get<std::string>();
}

std::optional<double> ScenarioReader::formula(const nlohmann::json& value, const std::string& path)
{
    if (!value.is_string())
        return std::nullopt;
    if (!m_formulasAllowed && m_owner.empty())
        fail(path, say("une grandeur a pour valeur un nombre, pas une formule : elle ne se réfère ni à elle-même ni "
                      "à une autre"));
    if (!m_formulasAllowed)
        return std::nullopt;
    const std::string text = value.get<std::string>();
    const FormulaResult result = Formula::evaluate(qs(text), formulaNames(false));
    if (!result.ok())
        fail(path, u8(result.error));
    if (m_owner.empty() || path.compare(0, m_owner.size() + 1, m_owner + '.') != 0)
        fail(path, say("ce nombre ne peut pas être une formule"));
    m_formulas.insert(qs(path.substr(m_owner.size() + 1)), qs(text));
    return result.value;
}

Formula::Names ScenarioReader::formulaNames(bool commentary) const
{
    Formula::Names names;
    names.quantity = [this](const QString& name) -> std::optional<double> {
        const auto found = m_quantities.find(u8(name));
        return found == m_quantities.end() ? std::nullopt : std::optional<double>(found->second);
    };
    for (const std::string& name : m_quantityNames)
        names.known << qs(name);
    if (!commentary)
        return names;
    // In a commentary, t(), x() and tau() name a frame or a clock and an
    // event; their values come once the experiment is computed, and one the
    // scenario does not have (an event removed since) shows as "?".
    names.lookup = [](const QString&, const QString&, const QString&, QString*) -> std::optional<double> {
        return std::nullopt;
    };
    return names;
}

void ScenarioReader::checkCommentary(const LocalText& text, const std::string& path)
{
    for (const char* language : {"fr", "en"}) {
        QString error;
        Formula::fill(std::string(language) == "fr" ? text.fr : text.en, formulaNames(true),
                      [](std::optional<double>) { return QString(); }, &error);
        if (!error.isEmpty())
            fail(sub(path, language), u8(error));
    }
}

double ScenarioReader::number(const nlohmann::json& value, const std::string& path)
{
    if (const std::optional<double> given = formula(value, path)) {
        if (std::abs(*given) > limits::magnitude)
            fail(path, say("%1 dépasse %2 en valeur absolue").arg(shown(*given), shown(limits::magnitude)));
        return *given;
    }
    if (!value.is_number())
        fail(path, say("un nombre est attendu, pas %1").arg(typeName(value)));
    const double d = value.get<double>();
    if (!std::isfinite(d))
        fail(path, say("%1 n'est pas un nombre fini").arg(shown(d)));
    if (std::abs(d) > limits::magnitude)
        fail(path, say("%1 dépasse %2 en valeur absolue").arg(shown(d), shown(limits::magnitude)));
    return d;
}

double ScenarioReader::numberField(const nlohmann::json& o, const std::string& path, const char* key)
{
    return number(required(o, path, key), sub(path, key));
}

double ScenarioReader::numberField(const nlohmann::json& o, const std::string& path, const char* key, double absent)
{
    const auto found = o.find(key);
    return found == o.end() ? absent : number(*found, sub(path, key));
}

double ScenarioReader::positiveField(const nlohmann::json& o, const std::string& path, const char* key)
{
    const double d = numberField(o, path, key);
    if (!(d > 0))
        fail(sub(path, key), say("%1 n'est pas strictement positif").arg(shown(d)));
    return d;
}

double ScenarioReader::betaField(const nlohmann::json& o, const std::string& path, const char* key)
{
    const nlohmann::json& value = required(o, path, key);
    const std::optional<double> given = formula(value, sub(path, key));
    if (!given && !value.is_number())
        fail(sub(path, key), say("un nombre est attendu, pas %1").arg(typeName(value)));
    const double beta = given ? *given : value.get<double>();
    if (!std::isfinite(beta) || std::abs(beta) >= 1)
        fail(sub(path, key),
             say("%1 c n'est pas une vitesse possible : il faut moins que la vitesse de la lumière (-1 < β < 1)")
                 .arg(shown(beta)));
    if (std::abs(beta) > limits::speed)
        fail(sub(path, key), say("%1 c dépasse la plus grande vitesse permise, %2 c : plus près de c, les nombres "
                                "affichés ne seraient plus justes jusqu'au dernier chiffre")
                                 .arg(shown(beta), shown(limits::speed)));
    return beta;
}

int ScenarioReader::countField(const nlohmann::json& o, const std::string& path, const char* key, int least, int most,
                               const spacetime::Message& tooMany)
{
    const std::string where = sub(path, key);
    const nlohmann::json& value = required(o, path, key);
    if (!value.is_number())
        fail(where, say("un nombre entier est attendu, pas %1").arg(typeName(value)));
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d))
        fail(where, say("%1 n'est pas un nombre entier").arg(shown(d)));
    if (d < least)
        fail(where, say("%1 est moins que le minimum de %2").arg(shown(d)).arg(least));
    if (d > most)
        fail(where, tooMany.arg(shown(d)).arg(most));
    return int(d);
}

LocalText ScenarioReader::textField(const nlohmann::json& o, const std::string& path, const char* key, bool isName)
{
    const std::string where = sub(path, key);
    const nlohmann::json& text = objectField(o, path, key);
    onlyKeys(text, where, {"fr", "en"});
    const int most = isName ? limits::nameCharacters : limits::commentaryCharacters;
    LocalText result;
    for (const char* language : {"fr", "en"}) {
        const std::string value = stringField(text, where, language);
        const std::string at = sub(where, language);
        if (spacetime::utf8::trimmed(value).empty())
            fail(at, say("le texte est vide"));
        const int length = spacetime::utf8::length(value);
        if (length > most)
            fail(at, say("%1 caractères, plus que les %2 permis").arg(length).arg(most));
        for (char32_t c : spacetime::utf8::decode(value))
            if (spacetime::utf8::isControl(c) && (isName || c != '\n'))
                fail(at, say("caractère de contrôle U+%1 interdit").argHex(c, 4));
        (std::string(language) == "fr" ? result.fr : result.en) = qs(value);
    }
    return result;
}

std::optional<LocalText> ScenarioReader::optionalText(const nlohmann::json& o, const std::string& path, const char* key)
{
    if (!o.contains(key))
        return std::nullopt;
    return textField(o, path, key, true);
}

std::string ScenarioReader::idField(const nlohmann::json& o, const std::string& path, bool needed)
{
    if (!needed && !o.contains("id"))
        return {};
    return identifier(o, path, "id");
}

std::string ScenarioReader::identifier(const nlohmann::json& o, const std::string& path, const char* key)
{
    const std::string id = stringField(o, path, key);
    if (!validId(id))
        fail(sub(path, key), say("« %1 » n'est pas un identifiant : de 1 à %2 lettres, chiffres, « - » ou « _ »")
                                 .arg(spacetime::utf8::left(id, limits::idCharacters))
                                 .arg(limits::idCharacters));
    return id;
}

int ScenarioReader::frameField(const nlohmann::json& o, const std::string& path, const char* key)
{
    const std::string id = stringField(o, path, key);
    const auto found = m_frames.find(id);
    if (found == m_frames.end())
        fail(sub(path, key), say("aucun référentiel ne s'appelle « %1 »").arg(spacetime::utf8::left(id, limits::idCharacters)));
    return found->second;
}

int ScenarioReader::choice(const nlohmann::json& o, const std::string& path, const char* key, const std::vector<std::string>& values,
                           int absent)
{
    if (absent >= 0 && !o.contains(key))
        return absent;
    const std::string value = stringField(o, path, key);
    const auto found = std::find(values.begin(), values.end(), value);
    if (found == values.end())
        fail(sub(path, key), say("« %1 » n'est pas une valeur permise (%2)")
                                 .arg(spacetime::utf8::left(value, limits::idCharacters), joined(values)));
    return int(found - values.begin());
}

Direction ScenarioReader::directionField(const nlohmann::json& o, const std::string& path)
{
    return Direction(choice(o, path, "direction", {std::string("left"), std::string("right"), std::string("both")},
                            int(Direction::Both)));
}

Scenario ScenarioReader::scenario(const nlohmann::json& root)
{
    // The format and version first: a newer file is refused before its
    // fields, which this version may not know, are looked at.
    const std::string format = stringField(root, {}, "format");
    if (format != Format)
        fail(std::string("format"), say("« %1 » n'est pas « %2 »").arg(spacetime::utf8::left(format, limits::idCharacters), Format));
    const nlohmann::json& versionValue = required(root, {}, "version");
    const double version = versionValue.is_number() ? versionValue.get<double>() : -1;
    if (!versionValue.is_number() || version != std::floor(version) || version < 1)
        fail(std::string("version"), say("un numéro de version (entier, 1 ou plus) est attendu"));
    if (version > Version)
        fail(std::string("version"), say("ce fichier est de la version %1, plus récente que la version %2 que ce "
                                           "programme sait lire")
                                            .arg(shown(version))
                                            .arg(Version));
    onlyKeys(root, {}, {"format", "version", "title", "commentary", "galileanCommentary", "units", "physics",
                        "quantities", "frames", "objects", "reflections", "activity"});

    Scenario s;
    m_reading = &s;
    s.title = textField(root, {}, "title", true);
    s.commentary = textField(root, {}, "commentary", false);
    if (root.contains("galileanCommentary"))
        s.galileanCommentary = textField(root, {}, "galileanCommentary", false);
    s.units = Units(choice(root, {}, "units", {std::string("seconds"), std::string("years")}, -1));
    s.physics = Physics(choice(root, {}, "physics", {std::string("einstein"), std::string("galilee")},
                               int(Physics::Einstein)));
    if (root.contains("reflections"))
        s.reflections = countField(root, {}, "reflections", 0, limits::reflections,
                                   say("%1 dépasse les %2 réflexions permises"));

    readQuantities(root, s);
    // Formulas come with quantities: in a file without, a number written as
    // a string is the fault it always was.
    m_formulasAllowed = root.contains("quantities");
    s.withFormulas = m_formulasAllowed;

    const nlohmann::json& frames = arrayField(root, {}, "frames");
    if (frames.empty())
        fail(std::string("frames"), say("il faut au moins le référentiel de référence"));
    if (int(frames.size()) > limits::frames)
        fail(std::string("frames"),
             say("%1 référentiels, plus que les %2 permis").arg(int(frames.size())).arg(limits::frames));
    for (int i = 0; i < int(frames.size()); ++i) {
        const std::string path = item(std::string("frames"), i);
        if (!frames[i].is_object())
            fail(path, say("un objet est attendu, pas %1").arg(typeName(frames[i])));
        m_owner = path;
        m_formulas.clear();
        Frame f = frame(frames[i], path, i == 0);
        f.formulas = m_formulas;
        if (m_frames.count(u8(f.id)))
            fail(sub(path, "id"), say("le référentiel « %1 » existe déjà").arg(u8(f.id)));
        m_frames.emplace(u8(f.id), i);
        s.frames.push_back(f);
    }

    const nlohmann::json& objects = arrayField(root, {}, "objects");
    if (int(objects.size()) > limits::objects)
        fail(std::string("objects"),
             say("%1 objets, plus que les %2 permis").arg(int(objects.size())).arg(limits::objects));
    for (int i = 0; i < int(objects.size()); ++i) {
        const std::string path = item(std::string("objects"), i);
        if (!objects[i].is_object())
            fail(path, say("un objet est attendu, pas %1").arg(typeName(objects[i])));
        // A blinker rides on an object listed before it, never on itself.
        m_owner = path;
        m_formulas.clear();
        Object read = object(objects[i], path, s.objects);
        std::visit([this](auto& o) { o.formulas = m_formulas; }, read);
        const std::string id = u8(objectId(read));
        if (!id.empty()) {
            if (m_objects.count(id))
                fail(sub(path, "id"), say("l'objet « %1 » existe déjà").arg(id));
            m_objects.emplace(id, i);
        }
        s.objects.push_back(std::move(read));
    }
    m_owner.clear();
    checkDoors(s);
    checkTotals(s);
    if (s.withFormulas)
        checkCommentary(s.commentary, std::string("commentary"));
    if (s.withFormulas && !s.galileanCommentary.isEmpty())
        checkCommentary(s.galileanCommentary, std::string("galileanCommentary"));
    if (root.contains("activity"))
        s.activity = readActivity(root["activity"], s);
    m_reading = nullptr;
    return s;
}

activity::Activity ScenarioReader::readActivity(const nlohmann::json& value, const Scenario& s)
{
    activity::References references;
    for (const Frame& f : s.frames)
        references.frames.push_back(f.id.toStdString());
    for (const Object& object : s.objects) {
        const std::string id = objectId(object).toStdString();
        if (id.empty())
            continue;
        if (std::holds_alternative<NamedEvent>(object) || std::holds_alternative<Flash>(object))
            references.events.push_back(id);
        if (std::holds_alternative<Clock>(object) || std::holds_alternative<Train>(object)
            || std::holds_alternative<Traveller>(object))
            references.clocks.push_back(id);
        if (std::holds_alternative<Train>(object))
            references.trains.push_back(id);
    }
    const activity::ActivityRead read = activity::ActivityReader::read(value, references);
    // The model words its messages in both languages.
    if (!read.ok())
        throw Failure{m_language == Language::English ? read.error.en : read.error.fr};
    return read.activity;
}

void ScenarioReader::readQuantities(const nlohmann::json& root, Scenario& s)
{
    if (!root.contains("quantities"))
        return;
    const nlohmann::json& quantities = arrayField(root, {}, "quantities");
    if (int(quantities.size()) > limits::quantities)
        fail(std::string("quantities"),
             say("%1 grandeurs, plus que les %2 permises").arg(int(quantities.size())).arg(limits::quantities));
    for (int i = 0; i < int(quantities.size()); ++i) {
        const std::string path = item(std::string("quantities"), i);
        if (!quantities[i].is_object())
            fail(path, say("un objet est attendu, pas %1").arg(typeName(quantities[i])));
        m_owner.clear();
        const Quantity q = quantity(quantities[i], path);
        if (m_quantities.count(u8(q.name)))
            fail(sub(path, "name"), say("la grandeur « %1 » existe déjà").arg(u8(q.name)));
        m_quantities.emplace(u8(q.name), q.value);
        m_quantityNames.push_back(u8(q.name));
        s.quantities.push_back(q);
    }
}

Quantity ScenarioReader::quantity(const nlohmann::json& o, const std::string& path)
{
    onlyKeys(o, path, {"name", "label", "unit", "value", "min", "max"});
    Quantity q;
    q.name = qs(stringField(o, path, "name"));
    if (!Formula::validName(q.name))
        fail(sub(path, "name"), say("« %1 » ne peut pas nommer une grandeur : une lettre, puis de quoi faire au plus 32 "
                                   "lettres, chiffres ou « _ », et ni sqrt, ni gamma, ni t, ni x, ni tau")
                                    .arg(spacetime::utf8::left(u8(q.name), limits::idCharacters)));
    q.label = textField(o, path, "label", true);
    q.unit = QuantityUnit(choice(o, path, "unit",
                                 {std::string("c"), std::string("time"), std::string("distance"),
                                  std::string("none")},
                                 -1));
    if (q.unit == QuantityUnit::Speed) {
        q.min = betaField(o, path, "min");
        q.max = betaField(o, path, "max");
        q.value = betaField(o, path, "value");
    } else {
        q.min = numberField(o, path, "min");
        q.max = numberField(o, path, "max");
        q.value = numberField(o, path, "value");
    }
    if (!(q.min < q.max))
        fail(sub(path, "max"), say("le maximum (%1) doit dépasser le minimum (%2)").arg(shown(q.max), shown(q.min)));
    if (q.value < q.min || q.value > q.max)
        fail(sub(path, "value"), say("%1 = %2 sort des limites de la grandeur, de %3 à %4")
                                     .arg(u8(q.name), shown(q.value), shown(q.min), shown(q.max)));
    return q;
}

Frame ScenarioReader::frame(const nlohmann::json& o, const std::string& path, bool reference)
{
    onlyKeys(o, path, {"id", "name", "beta"});
    Frame f;
    f.id = qs(idField(o, path, true));
    f.name = textField(o, path, "name", true);
    if (reference) {
        f.beta = o.contains("beta") ? betaField(o, path, "beta") : 0;
        if (f.beta != 0)
            fail(sub(path, "beta"), say("le premier référentiel est celui de référence, au repos : β = 0, pas %1")
                                        .arg(shown(f.beta)));
    } else {
        f.beta = betaField(o, path, "beta");
    }
    return f;
}

Object ScenarioReader::object(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before)
{
    const std::vector<std::string> kinds{std::string("clock"), std::string("train"),   std::string("traveller"),
                            std::string("flash"), std::string("blinker"), std::string("event"),
                            std::string("mirror")};
    switch (choice(o, path, "kind", kinds, -1)) {
    case 0: return clock(o, path);
    case 1: return train(o, path);
    case 2: return traveller(o, path);
    case 3: return flash(o, path);
    case 4: return blinker(o, path, before);
    case 6: return mirror(o, path, before);
    default: return namedEvent(o, path);
    }
}

Clock ScenarioReader::clock(const nlohmann::json& o, const std::string& path)
{
    onlyKeys(o, path, {"kind", "id", "name", "frame", "x", "door"});
    Clock c;
    c.id = qs(idField(o, path, false));
    c.name = textField(o, path, "name", true);
    c.frame = frameField(o, path, "frame");
    c.x = numberField(o, path, "x");
    if (o.contains("door")) {
        const nlohmann::json& door = objectField(o, path, "door");
        const std::string at = sub(path, "door");
        onlyKeys(door, at, {"opens", "closes"});
        if (door.empty())
            fail(at, say("une porte s'ouvre (« opens »), se ferme (« closes ») ou les deux"));
        Door d;
        // The events are named anywhere in the file: checked once all are read.
        for (const auto& [key, id] : {std::pair{"opens", &d.opens}, std::pair{"closes", &d.closes}})
            if (door.contains(key))
                *id = qs(identifier(door, at, key));
        c.door = d;
    }
    return c;
}

Train ScenarioReader::train(const nlohmann::json& o, const std::string& path)
{
    onlyKeys(o, path, {"kind", "id", "name", "clockName", "frame", "length", "cars", "anchor", "x", "look"});
    Train t;
    t.id = qs(idField(o, path, false));
    t.name = textField(o, path, "name", true);
    t.clockName = optionalText(o, path, "clockName").value_or(LocalText{});
    t.frame = frameField(o, path, "frame");
    t.length = positiveField(o, path, "length");
    t.cars = countField(o, path, "cars", 1, limits::cars, say("%1 dépasse les %2 voitures qu'un train peut avoir"));
    t.anchor = Anchor(choice(o, path, "anchor", {std::string("rear"), std::string("centre")}, -1));
    t.x = numberField(o, path, "x");
    t.look = TrainLook(choice(o, path, "look", {std::string("train"), std::string("barn")}, int(TrainLook::Train)));
    return t;
}

Traveller ScenarioReader::traveller(const nlohmann::json& o, const std::string& path)
{
    onlyKeys(o, path, {"kind", "id", "name", "start", "legs"});
    Traveller t;
    t.id = qs(idField(o, path, false));
    t.name = textField(o, path, "name", true);
    if (o.contains("start")) {
        const nlohmann::json& start = objectField(o, path, "start");
        const std::string at = sub(path, "start");
        onlyKeys(start, at, {"t", "x"});
        t.start = {numberField(start, at, "t"), numberField(start, at, "x")};
    }
    spacetime::Point at = t.start;
    const nlohmann::json& legs = arrayField(o, path, "legs");
    const std::string where = sub(path, "legs");
    if (legs.empty())
        fail(where, say("un voyageur fait au moins une étape"));
    if (int(legs.size()) > limits::legs)
        fail(where, say("%1 étapes, plus que les %2 qu'un voyageur peut faire").arg(int(legs.size())).arg(limits::legs));
    for (int i = 0; i < int(legs.size()); ++i) {
        const std::string legPath = item(where, i);
        if (!legs[i].is_object())
            fail(legPath, say("un objet est attendu, pas %1").arg(typeName(legs[i])));
        const nlohmann::json& leg = legs[i];
        onlyKeys(leg, legPath, {"beta", "duration", "to"});
        Leg read;
        read.beta = betaField(leg, legPath, "beta");
        if (leg.contains("to")) {
            if (leg.contains("duration"))
                fail(legPath, say("« duration » exclut « to » : une étape dit sa durée ou sa destination, pas les deux"));
            Destination to;
            read.duration = legDuration(objectField(leg, legPath, "to"), sub(legPath, "to"), read.beta, at, to);
            read.to = to;
        } else {
            read.duration = positiveField(leg, legPath, "duration");
        }
        at = {at.t + read.duration, at.x + read.beta * read.duration};
        t.legs.push_back(read);
    }
    return t;
}

// The reference time a leg at `beta` from `at` takes to reach x of a frame,
// with Einstein's change of frame: the duration is then kept, in either
// physics, like a duration the file gives.
double ScenarioReader::legDuration(const nlohmann::json& to, const std::string& path, double beta, spacetime::Point at,
                                   Destination& d)
{
    onlyKeys(to, path, {"frame", "x"});
    d.frame = frameField(to, path, "frame");
    d.x = numberField(to, path, "x");
    const double frameBeta = m_reading->frames[std::size_t(d.frame)].beta;
    const double gamma = 1 / std::sqrt(1 - frameBeta * frameBeta);
    // In the frame, the traveller is at gamma (x + beta s - frameBeta (t + s)) after s.
    const double duration = (d.x / gamma - at.x + frameBeta * at.t) / (beta - frameBeta);
    if (!std::isfinite(duration) || !(duration > 0))
        fail(path, say("à %1 c, le voyageur parti de t = %2, x = %3 n'atteint jamais x = %4 de « %5 »")
                       .arg(shown(beta), shown(at.t), shown(at.x), shown(d.x),
                            u8(m_reading->frames[std::size_t(d.frame)].id)));
    if (duration > limits::magnitude)
        fail(path, say("l'étape durerait %1, plus que %2").arg(shown(duration), shown(limits::magnitude)));
    return duration;
}

Flash ScenarioReader::flash(const nlohmann::json& o, const std::string& path)
{
    onlyKeys(o, path, {"kind", "id", "name", "frame", "t", "x", "direction"});
    Flash f;
    f.id = qs(idField(o, path, false));
    f.name = textField(o, path, "name", true);
    f.frame = frameField(o, path, "frame");
    f.t = numberField(o, path, "t");
    f.x = numberField(o, path, "x");
    f.direction = directionField(o, path);
    return f;
}

int ScenarioReader::carrierField(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before)
{
    const std::string id = stringField(o, path, "on");
    const auto found = m_objects.find(id);
    if (found == m_objects.end() || found->second >= int(before.size()))
        fail(sub(path, "on"), say("aucun objet avant celui-ci ne s'appelle « %1 »").arg(spacetime::utf8::left(id, limits::idCharacters)));
    return found->second;
}

Blinker ScenarioReader::blinker(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before)
{
    onlyKeys(o, path, {"kind", "id", "name", "on", "frame", "x", "period", "from", "until", "direction"});
    Blinker b;
    b.id = qs(idField(o, path, false));
    b.name = textField(o, path, "name", true);
    // Proper time the carrier's clock can show, counted at the reference rate
    // (the most a traveller's clock can run): it bounds the number of blinks.
    std::optional<double> carrierEnd;
    if (o.contains("on")) {
        if (o.contains("frame") || o.contains("x"))
            fail(path, say("« on » exclut « frame » et « x » : la source est portée par l'objet"));
        const std::string id = stringField(o, path, "on");
        const int carried = carrierField(o, path, before);
        const Object& carrier = before[std::size_t(carried)];
        if (const auto* traveller = std::get_if<Traveller>(&carrier)) {
            double total = 0;
            for (const Leg& leg : traveller->legs)
                total += leg.duration;
            carrierEnd = total;
        } else if (!std::holds_alternative<Clock>(carrier)) {
            fail(sub(path, "on"), say("« %1 » n'est ni une horloge ni un voyageur").arg(id));
        }
        b.carrier = carried;
    } else {
        b.frame = frameField(o, path, "frame");
        b.x = numberField(o, path, "x");
    }
    b.period = positiveField(o, path, "period");
    b.from = numberField(o, path, "from", 0);
    if (o.contains("until")) {
        b.until = numberField(o, path, "until");
        if (*b.until < b.from)
            fail(sub(path, "until"), say("la fin (%1) précède le début (%2)").arg(shown(*b.until), shown(b.from)));
    } else if (!carrierEnd) {
        fail(sub(path, "until"), say("champ manquant : une source qui ne voyage pas doit dire quand elle s'arrête"));
    }
    b.direction = directionField(o, path);
    const double until = b.until.value_or(carrierEnd.value_or(b.from));
    const double blinks = double(blinkCount(b.from, until, b.period));
    if (blinks > limits::blinks)
        fail(sub(path, "period"), say("un éclair tous les %1 de %2 à %3 en ferait %4, plus que les %5 qu'une source "
                                     "peut émettre")
                                      .arg(shown(b.period), shown(b.from), shown(until), shown(blinks))
                                      .arg(limits::blinks));
    return b;
}

NamedEvent ScenarioReader::namedEvent(const nlohmann::json& o, const std::string& path)
{
    onlyKeys(o, path, {"kind", "id", "name", "frame", "t", "x"});
    NamedEvent e;
    e.id = qs(idField(o, path, false));
    e.name = textField(o, path, "name", true);
    e.frame = frameField(o, path, "frame");
    e.t = numberField(o, path, "t");
    e.x = numberField(o, path, "x");
    return e;
}

Mirror ScenarioReader::mirror(const nlohmann::json& o, const std::string& path, const std::vector<Object>& before)
{
    onlyKeys(o, path, {"kind", "id", "name", "on", "at", "frame", "x"});
    Mirror m;
    m.id = qs(idField(o, path, false));
    m.name = textField(o, path, "name", true);
    if (!o.contains("on")) {
        if (o.contains("at"))
            fail(sub(path, "at"), say("« at » place un miroir sur le train qui le porte (« on »)"));
        m.frame = frameField(o, path, "frame");
        m.x = numberField(o, path, "x");
        return m;
    }
    if (o.contains("frame") || o.contains("x"))
        fail(path, say("« on » exclut « frame » et « x » : le miroir est porté par le train"));
    const std::string id = stringField(o, path, "on");
    const int carried = carrierField(o, path, before);
    const auto* train = std::get_if<Train>(&before[std::size_t(carried)]);
    if (!train)
        fail(sub(path, "on"), say("« %1 » n'est pas un train : seul un train porte un miroir").arg(id));
    m.carrier = carried;
    const nlohmann::json& at = required(o, path, "at");
    if (at.is_number()) {
        m.place = MirrorPlace::Offset;
        m.x = number(at, sub(path, "at"));
        if (m.x < 0 || m.x > train->length)
            fail(sub(path, "at"), say("%1 n'est pas sur le train, long de %2 (de 0 à l'arrière à %2 à l'avant)")
                                      .arg(shown(m.x), shown(train->length)));
    } else {
        m.place = MirrorPlace(choice(o, path, "at", {std::string("rear"), std::string("front")}, -1));
    }
    return m;
}

// A door's events are named events of the file, before or after it.
void ScenarioReader::checkDoors(const Scenario& s)
{
    for (std::size_t i = 0; i < s.objects.size(); ++i) {
        const auto* clock = std::get_if<Clock>(&s.objects[i]);
        if (!clock || !clock->door)
            continue;
        const std::string at = sub(item(std::string("objects"), int(i)), "door");
        for (const auto& [key, id] : {std::pair{"opens", &clock->door->opens}, std::pair{"closes", &clock->door->closes}}) {
            if (id->isEmpty())
                continue;
            const auto found = m_objects.find(u8(*id));
            if (found == m_objects.end() || !std::holds_alternative<NamedEvent>(s.objects[std::size_t(found->second)]))
                fail(sub(at, key), say("aucun événement nommé ne s'appelle « %1 »").arg(u8(*id)));
        }
    }
}

void ScenarioReader::checkTotals(const Scenario& s)
{
    // Pieces: the straight stretches of the clocks' worldlines, one a leg for
    // a traveller. Light meets a piece once at the most.
    long long clocks = 0, emissions = 0, pulses = 0, pieces = 0;
    bool mirrors = false;
    for (const Object& o : s.objects) {
        mirrors = mirrors || std::holds_alternative<Mirror>(o);
        if (std::holds_alternative<Clock>(o)) {
            clocks += 1;
            pieces += 1;
        } else if (const auto* traveller = std::get_if<Traveller>(&o)) {
            clocks += 1;
            pieces += (long long)traveller->legs.size();
        } else if (const auto* train = std::get_if<Train>(&o)) {
            clocks += train->cars;
            pieces += train->cars;
        }
        long long flashes = 0;
        Direction direction = Direction::Both;
        if (const auto* flash = std::get_if<Flash>(&o)) {
            flashes = 1;
            direction = flash->direction;
        } else if (const auto* b = std::get_if<Blinker>(&o)) {
            double until = b->from;
            if (b->until) {
                until = *b->until;
            } else if (const auto* t = std::get_if<Traveller>(&s.objects[b->carrier])) {
                until = 0;
                for (const Leg& leg : t->legs)
                    until += leg.duration;
            }
            flashes = blinkCount(b->from, until, b->period);
            direction = b->direction;
        }
        emissions += flashes;
        pulses += direction == Direction::Both ? 2 * flashes : flashes;
    }
    // Each reflection sends one pulse more: counted before anything is
    // computed, at the most the file allows.
    const long long reflected = mirrors ? s.reflections : 0;
    pulses += reflected;
    if (clocks > limits::clocks)
        fail(std::string("objects"), say("%1 horloges et voyageurs en tout (chaque voiture a la sienne), plus que "
                                           "les %2 permis")
                                            .arg(clocks)
                                            .arg(limits::clocks));
    if (emissions > limits::emissions)
        fail(std::string("objects"),
             say("%1 éclairs en tout, plus que les %2 permis").arg(emissions).arg(limits::emissions));
    if (reflected > 0) {
        const bool pairs = pulses * clocks > limits::pulseClockPairs;
        if (pairs || pulses * pieces > limits::receptions)
            fail(std::string("reflections"),
                 say("%1 réflexions permises : %2 impulsions de lumière en tout, jusqu'à %3 réceptions, plus que les "
                    "%4 permises")
                     .arg(reflected)
                     .arg(pulses)
                     .arg(pairs ? pulses * clocks : pulses * pieces)
                     .arg(pairs ? limits::pulseClockPairs : limits::receptions));
    }
    if (pulses * clocks > limits::pulseClockPairs)
        fail(std::string("objects"), say("%1 impulsions de lumière pour %2 horloges et voyageurs : %3 réceptions "
                                           "possibles, plus que les %4 permises")
                                            .arg(pulses)
                                            .arg(clocks)
                                            .arg(pulses * clocks)
                                            .arg(limits::pulseClockPairs));
    // In Galileo's physics light can catch a traveller again on a later leg:
    // the receptions are counted at the most there can be, in either physics,
    // so that none is ever left out.
    if (pulses * pieces > limits::receptions)
        fail(std::string("objects"), say("%1 impulsions de lumière pour %2 étapes d'horloges et de voyageurs (une "
                                           "par étape de voyage) : jusqu'à %3 réceptions, plus que les %4 permises")
                                            .arg(pulses)
                                            .arg(pieces)
                                            .arg(pulses * pieces)
                                            .arg(limits::receptions));
}

} // namespace laboratory
