#include "windows/Speech.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>

#include <algorithm>

namespace windows {

namespace {

// The longest a text may take from being given to the voice to its last word.
constexpr std::chrono::seconds longestTextSaid(20);

// The text-to-speech module: installed, in the folder TARVIK_SPEECH_MODULE_DIR relative to the
// program's own folder; else where the build made it. Empty when it is in neither place.
QString ModulePath()
{
    const QString installed = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/" TARVIK_SPEECH_MODULE_DIR "/" TARVIK_SPEECH_MODULE_NAME);
    for (const QString& path : {installed, QStringLiteral(TARVIK_SPEECH_MODULE_BUILT)}) {
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

QString ModuleMissing()
{
    return QStringLiteral("Speech is not installed with this copy of Tarvik (%1 is missing)")
        .arg(QStringLiteral(TARVIK_SPEECH_MODULE_NAME));
}

// The file names of Qt's text-to-speech plugins, found where Qt looks for plugins.
// Read by the files' names alone: a name filter would bring in the regular expression engine,
// half a megabyte, for a question asked once.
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

std::unique_ptr<speech::Engine> LoadModuleEngine(speech::Engine::Listener& listener, QString* error)
{
    const QString path = ModulePath();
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

}  // namespace

Speech::Speech(QObject* parent) : Speech(LoadModuleEngine, longestTextSaid, parent) {}

Speech::Speech(EngineMaker makeEngine, std::chrono::milliseconds longestText, QObject* parent)
    : QObject(parent), makeEngine_(std::move(makeEngine))
{
    textTimeLimit_.setSingleShot(true);
    textTimeLimit_.setInterval(longestText);
    connect(&textTimeLimit_, &QTimer::timeout, this,
            [this] { Failed(QStringLiteral("The speech engine stopped answering")); });
}

Speech::~Speech() = default;

bool Speech::Available(QString* whyNot)
{
    QString why;
    const QStringList plugins = TextToSpeechPlugins();
    const bool onlySpeechDispatcher = std::all_of(plugins.begin(), plugins.end(), [](const QString& plugin) {
        return plugin.contains(QStringLiteral("speechd"));
    });
    if (ModulePath().isEmpty())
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
    if (!engine_ && error)
        *error = why.isEmpty() ? QStringLiteral("The speech engine did not start") : why;
    return engine_ != nullptr;
}

void Speech::SwitchOff()
{
    textTimeLimit_.stop();
    waiting_.clear();
    speaking_.clear();
    engine_.reset();
}

void Speech::Say(const QString& text)
{
    if (!engine_ || text.trimmed().isEmpty())
        return;
    waiting_.append(text);
    if (speaking_.isEmpty())
        SpeakNext();
}

void Speech::SpeakNext()
{
    if (waiting_.isEmpty())
        return;
    speaking_ = waiting_.takeFirst();
    textTimeLimit_.start();
    engine_->Speak(speaking_);
}

void Speech::Spoken()
{
    if (speaking_.isEmpty())
        return;
    textTimeLimit_.stop();
    const QString text = speaking_;
    speaking_.clear();
    SpeakNext();
    emit Said(text);
}

void Speech::Failed(const QString& why)
{
    SwitchOff();
    emit VoiceFailed(why);
}

}  // namespace windows
