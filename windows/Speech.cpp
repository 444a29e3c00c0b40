#include "windows/Speech.h"

#include "windows/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStandardPaths>

#include <algorithm>

namespace windows {

namespace {

// The usual time limits. The voice is ready within fifteen seconds: speech-dispatcher, started
// for it, first lists its voices, which takes about five seconds on two cores. A text is heard
// within ten seconds of being given, even behind another program's speech, and no text of the
// game takes twenty seconds to say.
constexpr Speech::TimeLimits usualLimits{std::chrono::seconds(15), std::chrono::seconds(10), std::chrono::seconds(20)};

// The rule for texts the speech service tells nothing about, "three unheard in a row": a text
// not heard within its time, or not ended within its time once heard, is given up and the next
// one said. Another program speaking through the same speech-dispatcher, a screen reader above
// all, may cut a text short or push it out before it begins, and the service may never say so.
// A text that is heard shows that the service still answers; only when three texts in a row are
// not even heard does it count as gone, and speech switches off, as it does when the voice
// reports an error.
constexpr int unheardTextsOfAGoneService = 3;

// The text-to-speech module; empty when it is not there.
QString SpeechModulePath()
{
    return windows::ModulePath(QStringLiteral(TARVIK_SPEECH_MODULE_NAME));
}

QString ModuleMissing()
{
    return QStringLiteral("Speech is not installed with this copy of Tarvik (%1 is missing)")
        .arg(QStringLiteral(TARVIK_SPEECH_MODULE_NAME));
}

// The file names of Qt's text-to-speech plugins, found where Qt looks for plugins.
// Read by the files' names alone: a name filter would bring in the regular expression engine,
// half a megabyte, for a question asked at each opening of the View menu while speech is off.
QStringList TextToSpeechPlugins()
{
    QStringList plugins;
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        for (const QString& name : QDir(folder + QStringLiteral("/texttospeech")).entryList(QDir::Files)) {
            if (name.endsWith(QLatin1String(".so")))
                plugins << name;
        }
    }
    return plugins;
}

}  // namespace

std::unique_ptr<speech::Engine> Speech::ModuleVoice(speech::Engine::Listener& listener, QString* error)
{
    const QString path = SpeechModulePath();
    if (path.isEmpty()) {
        *error = ModuleMissing();
        return nullptr;
    }
    // Never unloaded: the module stays for the next time speech is switched on.
    QLibrary module(path);
    const auto make = reinterpret_cast<speech::MakeEngineFunction>(module.resolve(speech::makeEngineFunctionName));
    if (!make) {
        *error = QStringLiteral("Speech could not be loaded: %1").arg(module.errorString());
        return nullptr;
    }
    return std::unique_ptr<speech::Engine>(make(&listener, error));
}

Speech::Speech(QObject* parent) : Speech(ModuleVoice, usualLimits, parent) {}

Speech::Speech(EngineMaker makeEngine, TimeLimits limits, QObject* parent)
    : QObject(parent), makeEngine_(std::move(makeEngine)), limits_(limits)
{
    startTimeLimit_.setSingleShot(true);
    startTimeLimit_.setInterval(limits_.start);
    connect(&startTimeLimit_, &QTimer::timeout, this, [this] { Failed(QStringLiteral("The speech service did not answer")); });
    textTimeLimit_.setSingleShot(true);
    connect(&textTimeLimit_, &QTimer::timeout, this, &Speech::GiveUpText);
}

Speech::~Speech() = default;

bool Speech::Available(QString* whyNot)
{
    QString why;
    const QStringList plugins = TextToSpeechPlugins();
    const bool onlySpeechDispatcher = std::all_of(plugins.begin(), plugins.end(), [](const QString& plugin) {
        return plugin.contains(QStringLiteral("speechd"));
    });
    if (SpeechModulePath().isEmpty())
        why = ModuleMissing();
    else if (plugins.isEmpty())
        why = QStringLiteral("No speech engine is installed for Qt (qt6-speech-speechd-plugin)");
    else if (onlySpeechDispatcher && QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        why = QStringLiteral("No speech engine is installed (speech-dispatcher)");
    if (whyNot)
        *whyNot = why;
    return why.isEmpty();
}

bool Speech::SwitchOn(QString* error)
{
    if (engine_)
        return true;
    QString why;
    engine_ = makeEngine_(*this, &why);
    if (!engine_) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("The speech engine did not start") : why;
        return false;
    }
    starting_ = true;
    unheardInARow_ = 0;
    startTimeLimit_.start();
    return true;
}

void Speech::SwitchOff()
{
    startTimeLimit_.stop();
    textTimeLimit_.stop();
    starting_ = false;
    waiting_.clear();
    speaking_.clear();
    begun_ = false;
    engine_.reset();
}

void Speech::Say(const QString& text)
{
    if (!engine_ || text.trimmed().isEmpty())
        return;
    waiting_.append(text);
    if (!starting_ && speaking_.isEmpty())
        SpeakNext();
}

void Speech::SpeakNext()
{
    if (waiting_.isEmpty())
        return;
    speaking_ = waiting_.takeFirst();
    begun_ = false;
    textTimeLimit_.start(limits_.begin);
    engine_->Speak(speaking_);
}

void Speech::Started()
{
    if (!starting_)
        return;
    starting_ = false;
    startTimeLimit_.stop();
    SpeakNext();
    emit SwitchedOn();
}

void Speech::Begun()
{
    if (speaking_.isEmpty() || begun_)
        return;
    begun_ = true;
    unheardInARow_ = 0;
    textTimeLimit_.start(limits_.text);
}

void Speech::Spoken()
{
    if (speaking_.isEmpty())
        return;
    textTimeLimit_.stop();
    unheardInARow_ = 0;
    const QString text = speaking_;
    speaking_.clear();
    SpeakNext();
    emit Said(text);
}

// By the rule of three unheard in a row.
void Speech::GiveUpText()
{
    if (!begun_ && ++unheardInARow_ >= unheardTextsOfAGoneService) {
        Failed(QStringLiteral("The speech service stopped answering"));
        return;
    }
    speaking_.clear();
    SpeakNext();
}

void Speech::Failed(const QString& why)
{
    SwitchOff();
    emit VoiceFailed(why);
}

}  // namespace windows
