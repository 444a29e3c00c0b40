// The text-to-speech module: the only code of the program that links Qt's text-to-speech
// library. windows::Speech loads it the first time speech is switched on.
#include "windows/speech/SpeechEngine.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QObject>
#include <QTextToSpeech>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace windows::speech {

namespace {

// How long the engine's destructor waits for its voice to stop: stopping asks speech-dispatcher
// to cancel and waits for its reply, which a hung service never sends.
constexpr std::chrono::seconds longestStop(1);

// The way back from the voice's thread to the engine's listener, in the engine's own thread.
// Once the engine has gone, what the voice tells goes nowhere.
class Messenger {
public:
    Messenger(QObject& receiver, Engine::Listener& listener) : receiver_(&receiver), listener_(listener) {}

    void Tell(std::function<void(Engine::Listener&)> message)
    {
        const std::lock_guard lock(mutex_);
        if (receiver_) {
            QMetaObject::invokeMethod(
                receiver_, [&listener = listener_, message = std::move(message)] { message(listener); },
                Qt::QueuedConnection);
        }
    }

    // The voice's thread is back from starting, whichever way it went.
    void MarkStartOver()
    {
        const std::lock_guard lock(mutex_);
        startOver_ = true;
    }
    bool StartOver()
    {
        const std::lock_guard lock(mutex_);
        return startOver_;
    }

    // From the engine's destructor: nothing told after this reaches the listener.
    void Close()
    {
        const std::lock_guard lock(mutex_);
        receiver_ = nullptr;
    }

private:
    std::mutex mutex_;
    QObject* receiver_;  // lives in the engine's thread
    Engine::Listener& listener_;
    bool startOver_ = false;
};

// Qt's default engine, on a Linux desktop speech-dispatcher, so that the voice, rate and volume
// the user chose for the desktop apply. It lives in a thread of its own: making it connects to
// speech-dispatcher and lists every voice, which takes seconds, and never returns while the
// service hangs; each of its calls waits for the service's reply.
class Voice : public QObject {
public:
    explicit Voice(std::shared_ptr<Messenger> messenger) : messenger_(std::move(messenger)) {}

    ~Voice() override
    {
        if (voice_ && voice_->state() != QTextToSpeech::Error)
            voice_->stop();  // also a text sent but not yet begun
    }

    void Start()
    {
        voice_ = std::make_unique<QTextToSpeech>();
        const QString why = StartError();
        if (why.isEmpty()) {
            SpeakEnglish();
            // Queued: speech-dispatcher reports from a thread of its own.
            connect(voice_.get(), &QTextToSpeech::stateChanged, this,
                    [this](QTextToSpeech::State state) { Changed(state); }, Qt::QueuedConnection);
        }
        messenger_->MarkStartOver();
        if (why.isEmpty())
            messenger_->Tell([](Engine::Listener& listener) { listener.Started(); });
        else
            messenger_->Tell([why](Engine::Listener& listener) { listener.Failed(why); });
    }

    void Speak(const QString& text)
    {
        // The text before was given up on: it must not be heard after this one, nor its end be
        // taken for this one's.
        if (given_)
            voice_->stop();
        given_ = true;
        begun_ = false;
        voice_->say(text);
    }

private:
    // Why nothing can be said, or nothing when the voice is ready.
    QString StartError() const
    {
        if (voice_->state() == QTextToSpeech::Ready)
            return {};
        if (voice_->engine().isEmpty())
            return QStringLiteral("No speech engine is installed for Qt (qt6-speech-speechd-plugin)");
        const QString why = voice_->errorString();
        return why.isEmpty() ? QStringLiteral("The speech engine %1 did not start").arg(voice_->engine()) : why;
    }

    // The words are English, whatever the desktop's language.
    void SpeakEnglish()
    {
        if (voice_->locale().language() == QLocale::English)
            return;
        const QList<QLocale> locales = voice_->availableLocales();
        const auto english = std::find_if(locales.begin(), locales.end(),
                                          [](const QLocale& locale) { return locale.language() == QLocale::English; });
        if (english != locales.end())
            voice_->setLocale(*english);
    }

    void Changed(QTextToSpeech::State state)
    {
        switch (state) {
        case QTextToSpeech::Speaking:
            if (given_ && !begun_) {
                begun_ = true;
                messenger_->Tell([](Engine::Listener& listener) { listener.Begun(); });
            }
            break;
        case QTextToSpeech::Ready:
            // Also the end of a text cut short: speech-dispatcher's cancel reads as Ready.
            if (begun_) {
                begun_ = given_ = false;
                messenger_->Tell([](Engine::Listener& listener) { listener.Spoken(); });
            }
            break;
        case QTextToSpeech::Error: {
            QString why = voice_->errorString();
            if (why.isEmpty())
                why = QStringLiteral("the speech engine stopped");
            messenger_->Tell([why](Engine::Listener& listener) { listener.Failed(QStringLiteral("Speech failed: %1").arg(why)); });
            break;
        }
        case QTextToSpeech::Paused:  // only the user's own tools pause it
            break;
        }
    }

    const std::shared_ptr<Messenger> messenger_;
    std::unique_ptr<QTextToSpeech> voice_;
    bool given_ = false;  // a text was given and has not ended
    bool begun_ = false;  // and it has been heard
};

// The engine in the program's thread: it hands each call to the voice's thread and never waits
// for the speech service, but for a moment when it goes.
class TextToSpeechEngine final : public Engine {
public:
    explicit TextToSpeechEngine(Listener& listener)
        : messenger_(std::make_shared<Messenger>(receiver_, listener)), voice_(new Voice(messenger_)), thread_(new QThread)
    {
        thread_->setObjectName(QStringLiteral("Tarvik voice"));
        // A thread left running by the destructor deletes itself once it ends.
        QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
        voice_->moveToThread(thread_);
        thread_->start();
        QMetaObject::invokeMethod(voice_, [voice = voice_] { voice->Start(); }, Qt::QueuedConnection);
    }

    ~TextToSpeechEngine() override
    {
        messenger_->Close();
        // Deleted in its own thread, after what it is doing now, at the latest as that thread
        // ends: a Voice is made, used and destroyed there alone.
        voice_->deleteLater();
        thread_->quit();
        // A thread still starting is in the service's hands, maybe for ever: it is left to end by
        // itself, or with the program. Destroying a QThread that runs would end the program.
        if (messenger_->StartOver() && thread_->wait(QDeadlineTimer(longestStop)))
            delete thread_;
    }

    void Speak(const QString& text) override
    {
        QMetaObject::invokeMethod(voice_, [voice = voice_, text] { voice->Speak(text); }, Qt::QueuedConnection);
    }

private:
    QObject receiver_;  // in this thread; destroyed last, with the messages not yet delivered
    const std::shared_ptr<Messenger> messenger_;
    Voice* const voice_;    // in thread_, which deletes it
    QThread* const thread_;
};

}  // namespace

}  // namespace windows::speech

// Never fails to begin: whether the voice starts is told to the listener.
extern "C" Q_DECL_EXPORT windows::speech::Engine* tarvik_make_speech_engine(windows::speech::Engine::Listener* listener,
                                                                            QString* /*error*/)
{
    return new windows::speech::TextToSpeechEngine(*listener);
}

static_assert(std::string_view(windows::speech::makeEngineFunctionName) == "tarvik_make_speech_engine");
[[maybe_unused]] static constexpr windows::speech::MakeEngineFunction makeEngineHasItsType = &tarvik_make_speech_engine;
