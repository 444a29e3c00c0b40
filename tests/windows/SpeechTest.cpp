#include "windows/Speech.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fstream>
#include <sstream>

using windows::Speech;
using windows::speech::Engine;

// For the sanitizer build. libspeechd looks for the end of each line of a reply with strstr over
// the rest of the reply, and the sanitizers' checking strstr measures that rest every time: for
// the thirteen thousand voices of espeak-ng, switching on would take minutes instead of seconds.
extern "C" const char* __asan_default_options()
{
    return "intercept_strstr=0";
}
// Qt's speech-dispatcher plugin never frees the list of synthesis modules it asks libspeechd for.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libspeechd.so\n";
}

namespace {

// What the stand-in voices were given and told, over every one made.
struct FakeVoices {
    QStringList given;  // the texts given to Speak, in order
    int made = 0;
    int destroyed = 0;
    QString refusal;                       // when set, switching on fails with it
    Engine::Listener* listener = nullptr;  // of the voice alive now, to report as a real one would
};

class FakeVoice : public Engine {
public:
    FakeVoice(FakeVoices& voices, Listener& listener) : voices_(voices)
    {
        voices_.listener = &listener;
        ++voices_.made;
    }
    ~FakeVoice() override
    {
        voices_.listener = nullptr;
        ++voices_.destroyed;
    }
    void Speak(const QString& text) override { voices_.given.append(text); }

private:
    FakeVoices& voices_;
};

Speech::EngineMaker MakerOf(FakeVoices& voices)
{
    return [&voices](Engine::Listener& listener, QString* error) -> std::unique_ptr<Engine> {
        if (!voices.refusal.isEmpty()) {
            *error = voices.refusal;
            return nullptr;
        }
        return std::make_unique<FakeVoice>(voices, listener);
    };
}

// The libraries mapped into this process.
std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

const std::string textToSpeechLibrary = "libQt6TextToSpeech.so";
const std::string speechModule = "libtarvik_speech.so";

// speech-dispatcher as a test may start it: its own configuration, socket, logs and pid file in a
// scratch folder given through this process's environment, so that it plays to ALSA's null
// device (no sound card needed) and leaves the user's own service alone. It is started by the
// first program that connects (autospawn) and stopped here; it also ends by itself five
// seconds after its last client, should this test die first.
class PrivateSpeechService {
public:
    PrivateSpeechService()
    {
        folder_.setAutoRemove(true);
        QDir(folder_.path()).mkpath(QStringLiteral("config/speech-dispatcher"));
        QDir(folder_.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(folder_.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(folder_.filePath(QStringLiteral("config/speech-dispatcher/speechd.conf")));
        config.open(QIODevice::WriteOnly);
        config.write("AudioOutputMethod \"alsa\"\n"
                     "AudioALSADevice \"null\"\n"
                     "Timeout 5\n");
        config.close();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "SPEECHD_ADDRESS"})
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", folder_.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qunsetenv("SPEECHD_ADDRESS");
    }

    ~PrivateSpeechService()
    {
        Stop();
        for (const Saved& variable : saved_) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }

    // The service's process, or 0 when it is not running.
    pid_t Process() const
    {
        QFile pidFile(PidFile());
        return pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toInt() : 0;
    }

    // Ends the service, and with it its synthesis modules; true when it is gone.
    bool Stop()
    {
        const pid_t process = Process();
        if (process <= 0)
            return true;
        for (const int signal : {SIGTERM, SIGKILL}) {
            kill(process, signal);
            QDeadlineTimer deadline(5000);
            while (Running(process) && !deadline.hasExpired())
                QThread::msleep(20);
            // Its number, free again, must never be signalled: the service may have left its pid file.
            if (!Running(process))
                return !QFile::exists(PidFile()) || QFile::remove(PidFile());
        }
        return false;
    }

private:
    QString PidFile() const { return folder_.filePath(QStringLiteral("runtime/speech-dispatcher/pid/speech-dispatcher.pid")); }

    static bool Running(pid_t process)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");  // a zombie has ended
    }

    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir folder_;
    QList<Saved> saved_;
};

}  // namespace

class SpeechTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    // Before anything switches the real voice on: this process loads it only in the last test.
    void nothingLoadedWhileOff();
    void programDoesNotLinkTextToSpeech();
    void availableNamesWhatIsMissing_data();
    void availableNamesWhatIsMissing();

    void textsWaitTheirTurn();
    void switchingOffForgetsWaitingTexts();
    void failedSwitchOnChangesNothing();
    void voiceFailureSwitchesOff();
    void silentVoiceSwitchesOff();

    void realVoiceSpeaksToTheEnd();

private:
    static constexpr std::chrono::milliseconds longestText{200};
    FakeVoices voices_;
};

void SpeechTest::init()
{
    voices_ = FakeVoices();
}

void SpeechTest::nothingLoadedWhileOff()
{
    Speech speech;
    Speech::Available(nullptr);
    speech.Say(QStringLiteral("one hundred and eighty"));
    QVERIFY(!speech.IsOn());

    const std::string mapped = MappedFiles();
    QVERIFY2(mapped.find("libQt6Core.so") != std::string::npos, "the check reads no library names");
    QVERIFY2(mapped.find(textToSpeechLibrary) == std::string::npos, "Qt's text-to-speech library is loaded");
    QVERIFY2(mapped.find(speechModule) == std::string::npos, "the speech module is loaded");
}

void SpeechTest::programDoesNotLinkTextToSpeech()
{
    const QString program = qEnvironmentVariable("TARVIK_PROGRAM");
    if (program.isEmpty())
        QSKIP("TARVIK_PROGRAM names the program to check; ctest sets it");
    QVERIFY2(QFileInfo(program).isFile(), qPrintable(QStringLiteral("no program at ") + program));
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
    QVERIFY2(readelf.waitForFinished(10000), qPrintable(QStringLiteral("readelf: ") + readelf.errorString()));
    QVERIFY2(readelf.exitCode() == 0, readelf.readAllStandardError().constData());
    const QByteArray dynamic = readelf.readAllStandardOutput();
    QVERIFY2(dynamic.contains("(NEEDED)") && dynamic.contains("libQt6Widgets.so"), dynamic.constData());
    QVERIFY2(!dynamic.contains("libQt6TextToSpeech"), dynamic.constData());
}

void SpeechTest::availableNamesWhatIsMissing_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("speechDispatcher");
    QTest::addColumn<QString>("missing");  // said in the reason; empty when available

    QTest::newRow("no Qt plugin") << QString() << true << "qt6-speech-speechd-plugin";
    QTest::newRow("plugin without speech-dispatcher") << "libqtexttospeech_speechd.so" << false << "(speech-dispatcher)";
    QTest::newRow("plugin and speech-dispatcher") << "libqtexttospeech_speechd.so" << true << QString();
    QTest::newRow("another engine's plugin") << "libqtexttospeech_flite.so" << false << QString();
}

void SpeechTest::availableNamesWhatIsMissing()
{
    QFETCH(QString, plugin);
    QFETCH(bool, speechDispatcher);
    QFETCH(QString, missing);

    // Qt's plugin folder and the program search path, as the row has them.
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("plugins/texttospeech"));
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    if (!plugin.isEmpty()) {
        QFile file(root.filePath(QStringLiteral("plugins/texttospeech/") + plugin));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (speechDispatcher) {
        QFile file(root.filePath(QStringLiteral("bin/speech-dispatcher")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    const QByteArray path = qgetenv("PATH");
    QCoreApplication::setLibraryPaths({root.filePath(QStringLiteral("plugins"))});
    qputenv("PATH", root.filePath(QStringLiteral("bin")).toLocal8Bit());

    QString why;
    const bool available = Speech::Available(&why);

    QCoreApplication::setLibraryPaths(libraryPaths);
    qputenv("PATH", path);
    QCOMPARE(available, missing.isEmpty());
    if (missing.isEmpty())
        QCOMPARE(why, QString());
    else
        QVERIFY2(why.contains(missing), qPrintable(why));
}

void SpeechTest::textsWaitTheirTurn()
{
    Speech speech(MakerOf(voices_), longestText);
    QSignalSpy said(&speech, &Speech::Said);
    speech.Say(QStringLiteral("unheard"));  // while off
    QVERIFY(speech.SwitchOn(nullptr));
    QVERIFY(speech.SwitchOn(nullptr));
    QCOMPARE(voices_.made, 1);

    speech.Say(QStringLiteral("one hundred and eighty"));
    speech.Say(QStringLiteral("  "));
    speech.Say(QStringLiteral("Team 2"));
    speech.Say(QStringLiteral("Team 2 wins"));
    QCOMPARE(voices_.given, QStringList{"one hundred and eighty"});

    voices_.listener->Spoken();
    QCOMPARE(voices_.given, (QStringList{"one hundred and eighty", "Team 2"}));
    speech.Say(QStringLiteral("Bust"));
    voices_.listener->Spoken();
    voices_.listener->Spoken();
    voices_.listener->Spoken();
    voices_.listener->Spoken();  // nothing was being said
    QCOMPARE(voices_.given, (QStringList{"one hundred and eighty", "Team 2", "Team 2 wins", "Bust"}));
    QCOMPARE(said.count(), 4);
    QCOMPARE(said.at(3).at(0).toString(), QStringLiteral("Bust"));
    QVERIFY(speech.IsOn());
}

void SpeechTest::switchingOffForgetsWaitingTexts()
{
    Speech speech(MakerOf(voices_), longestText);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QVERIFY(speech.SwitchOn(nullptr));
    speech.Say(QStringLiteral("one"));
    speech.Say(QStringLiteral("two"));
    speech.SwitchOff();
    QVERIFY(!speech.IsOn());
    QCOMPARE(voices_.destroyed, 1);  // which stops it at once
    speech.Say(QStringLiteral("three"));

    QVERIFY(speech.SwitchOn(nullptr));
    speech.Say(QStringLiteral("four"));
    QCOMPARE(voices_.given, (QStringList{"one", "four"}));
    voices_.listener->Spoken();
    QTest::qWait(3 * longestText.count());  // the time limit of "one" went with it
    QCOMPARE(failed.count(), 0);
    QVERIFY(speech.IsOn());
}

void SpeechTest::failedSwitchOnChangesNothing()
{
    Speech speech(MakerOf(voices_), longestText);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    voices_.refusal = QStringLiteral("No voice for English");
    QString why;
    QVERIFY(!speech.SwitchOn(&why));
    QCOMPARE(why, voices_.refusal);
    QVERIFY(!speech.IsOn());
    speech.Say(QStringLiteral("one"));
    QCOMPARE(failed.count(), 0);

    voices_.refusal.clear();
    QVERIFY(speech.SwitchOn(&why));
    speech.Say(QStringLiteral("two"));
    QCOMPARE(voices_.given, QStringList{"two"});
}

void SpeechTest::voiceFailureSwitchesOff()
{
    Speech speech(MakerOf(voices_), longestText);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QVERIFY(speech.SwitchOn(nullptr));
    speech.Say(QStringLiteral("one"));
    speech.Say(QStringLiteral("two"));

    voices_.listener->Failed(QStringLiteral("The sound card is gone"));
    QVERIFY(!speech.IsOn());
    QCOMPARE(voices_.destroyed, 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The sound card is gone"));
    speech.Say(QStringLiteral("three"));
    QTest::qWait(3 * longestText.count());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(voices_.given, QStringList{"one"});

    QVERIFY(speech.SwitchOn(nullptr));  // the scorer may try again
    speech.Say(QStringLiteral("four"));
    QCOMPARE(voices_.given, (QStringList{"one", "four"}));
}

void SpeechTest::silentVoiceSwitchesOff()
{
    Speech speech(MakerOf(voices_), longestText);
    QSignalSpy failed(&speech, &Speech::VoiceFailed);
    QVERIFY(speech.SwitchOn(nullptr));
    speech.Say(QStringLiteral("one"));
    voices_.listener->Spoken();
    QTest::qWait(3 * longestText.count());  // silent, with nothing to say
    QCOMPARE(failed.count(), 0);

    speech.Say(QStringLiteral("two"));
    speech.Say(QStringLiteral("three"));
    QVERIFY(failed.wait(10000));  // "two" is never spoken
    QVERIFY(failed.at(0).at(0).toString().contains(QStringLiteral("stopped answering")));
    QVERIFY(!speech.IsOn());
    QCOMPARE(voices_.destroyed, 1);
    QCOMPARE(voices_.given, (QStringList{"one", "two"}));
}

void SpeechTest::realVoiceSpeaksToTheEnd()
{
    QString why;
    if (!Speech::Available(&why))
        QSKIP(qPrintable(why));

    PrivateSpeechService service;
    {
        Speech speech;
        QSignalSpy said(&speech, &Speech::Said);
        QSignalSpy failed(&speech, &Speech::VoiceFailed);
        QVERIFY2(speech.SwitchOn(&why), qPrintable(why));
        QVERIFY2(service.Process() > 0, "speech-dispatcher was not started in the test's own folder");
        QVERIFY2(MappedFiles().find(textToSpeechLibrary) != std::string::npos, "switched on without Qt's text-to-speech");

        speech.Say(QStringLiteral("one hundred and eighty"));
        speech.Say(QStringLiteral("Team 2"));
        QTRY_VERIFY_WITH_TIMEOUT(said.count() == 2 || !failed.isEmpty(), 30000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(said.at(1).at(0).toString(), QStringLiteral("Team 2"));
        QVERIFY(speech.IsOn());

        // The service ends mid-game: the next text switches speech off, saying why.
        QVERIFY2(service.Stop(), "speech-dispatcher did not end");
        speech.Say(QStringLiteral("Team 1 wins"));
        QVERIFY(failed.wait(30000));
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral("Speech failed")),
                 qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(!speech.IsOn());
    }
}

QTEST_MAIN(SpeechTest)
#include "SpeechTest.moc"
