// The text-to-speech module: the only code of the program that links Qt's text-to-speech
// library. windows::Speech loads it the first time speech is switched on.
#include "windows/speech/SpeechEngine.h"

#include <QLocale>
#include <QObject>
#include <QTextToSpeech>

#include <algorithm>
#include <memory>
#include <string_view>

namespace windows::speech {

namespace {

// Qt's default engine, on a Linux desktop speech-dispatcher, so that the voice, rate and volume
// the user chose for the desktop apply.
class TextToSpeechEngine final : public Engine {
public:
    explicit TextToSpeechEngine(Listener& listener) : listener_(listener)
    {
        // The words are English, whatever the desktop's language.
        if (voice_.state() == QTextToSpeech::Ready && voice_.locale().language() != QLocale::English) {
            const QList<QLocale> locales = voice_.availableLocales();
            const auto english = std::find_if(locales.begin(), locales.end(),
                                              [](const QLocale& locale) { return locale.language() == QLocale::English; });
            if (english != locales.end())
                voice_.setLocale(*english);
        }
        // Queued: speech-dispatcher reports from a thread of its own and Qt may report inside
        // say(), but the listener is told from the event loop. Changes not yet told when the
        // engine goes are dropped with relay_.
        QObject::connect(&voice_, &QTextToSpeech::stateChanged, &relay_,
                         [this](QTextToSpeech::State state) { Changed(state); }, Qt::QueuedConnection);
    }

    ~TextToSpeechEngine() override { voice_.stop(); }  // also a text sent but not yet begun

    // Why nothing can be said, or nothing when the engine is ready.
    QString StartError() const
    {
        if (voice_.state() == QTextToSpeech::Ready)
            return {};
        if (voice_.engine().isEmpty())
            return QStringLiteral("No speech engine is installed for Qt (qt6-speech-speechd-plugin)");
        const QString why = voice_.errorString();
        return why.isEmpty() ? QStringLiteral("The speech engine %1 did not start").arg(voice_.engine()) : why;
    }

    void Speak(const QString& text) override
    {
        begun_ = false;
        voice_.say(text);
    }

private:
    void Changed(QTextToSpeech::State state)
    {
        switch (state) {
        case QTextToSpeech::Speaking:
            begun_ = true;
            break;
        case QTextToSpeech::Ready:
            if (begun_) {
                begun_ = false;
                listener_.Spoken();
            }
            break;
        case QTextToSpeech::Error: {
            const QString why = voice_.errorString();
            listener_.Failed(QStringLiteral("Speech failed: %1").arg(why.isEmpty() ? QStringLiteral("the speech engine stopped") : why));
            break;
        }
        case QTextToSpeech::Paused:  // only the user's own tools pause it
            break;
        }
    }

    Listener& listener_;
    QTextToSpeech voice_;
    QObject relay_;  // declared after voice_, so destroyed before it
    bool begun_ = false;
};

}  // namespace

}  // namespace windows::speech

extern "C" Q_DECL_EXPORT windows::speech::Engine* tarvik_make_speech_engine(windows::speech::Engine::Listener* listener,
                                                                            QString* error)
{
    auto engine = std::make_unique<windows::speech::TextToSpeechEngine>(*listener);
    if (QString why = engine->StartError(); !why.isEmpty()) {
        *error = why;
        return nullptr;
    }
    return engine.release();
}

static_assert(std::string_view(windows::speech::makeEngineFunctionName) == "tarvik_make_speech_engine");
[[maybe_unused]] static constexpr windows::speech::MakeEngineFunction makeEngineHasItsType = &tarvik_make_speech_engine;
