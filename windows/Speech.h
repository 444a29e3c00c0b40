#pragma once

#include "windows/speech/SpeechEngine.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace windows {

// Scores said aloud, for players who stand at the board. The voice is Qt's text-to-speech,
// which lives in a module of its own (windows/speech/) that is loaded the first time speech is
// switched on: with speech off, the program loads nothing more than it did without it.
// Texts are said one after the other, never over each other. Neither the game nor the windows
// ever wait for the voice: it starts while the program goes on, a text the speech service
// drops is skipped, and a voice that fails or stops answering switches speech off and says why
// in VoiceFailed().
class Speech : public QObject, private speech::Engine::Listener {
    Q_OBJECT

public:
    // Makes the engine when speech is switched on, or says why it cannot.
    using EngineMaker = std::function<std::unique_ptr<speech::Engine>(speech::Engine::Listener& listener, QString* error)>;

    // How long the voice may take before it counts as not answering.
    struct TimeLimits {
        std::chrono::milliseconds start;  // from switching on to the voice being ready
        std::chrono::milliseconds begin;  // from giving a text to its being heard
        std::chrono::milliseconds text;   // from a text's beginning to its end
    };

    // The voice of the text-to-speech module.
    explicit Speech(QObject* parent = nullptr);
    // Another voice, or other time limits: for tests.
    Speech(EngineMaker makeEngine, TimeLimits limits, QObject* parent = nullptr);
    ~Speech() override;

    // Makes the voice of the text-to-speech module, loading the module the first time.
    static std::unique_ptr<speech::Engine> ModuleVoice(speech::Engine::Listener& listener, QString* error);

    // Whether speech can be switched on here, judged by the files installed without loading
    // any of them; if not, whyNot says what is missing, for the user.
    static bool Available(QString* whyNot);

    // Starts the voice, loading it the first time, and returns at once. True when the voice is
    // starting: SwitchedOn() or VoiceFailed() tells later how that went. False when it cannot
    // even begin (the module is missing or does not load): nothing changes, nothing is told
    // later, and error says why. When speech is on already, or starting, true and nothing new.
    bool SwitchOn(QString* error = nullptr);
    // Stops the voice at once and forgets the texts not yet said.
    void SwitchOff();
    // From SwitchOn until SwitchOff or VoiceFailed, while starting too.
    bool IsOn() const { return engine_ != nullptr; }
    bool IsStarting() const { return starting_; }

    // Says the text after those before it; returns at once. Texts said while the voice starts
    // wait for it, and are forgotten if it does not start. Nothing happens while speech is off.
    void Say(const QString& text);

signals:
    // The voice has started; texts are being said.
    void SwitchedOn();
    // The voice has finished the text: said to its end, unless another program speaking
    // through the same speech service cut it short.
    void Said(const QString& text);
    // The voice did not start, or failed, and speech is off now.
    void VoiceFailed(const QString& why);

private:
    void Started() override;
    void Begun() override;
    void Spoken() override;
    void Failed(const QString& why) override;
    void SpeakNext();
    void GiveUpText();

    const EngineMaker makeEngine_;
    const TimeLimits limits_;
    std::unique_ptr<speech::Engine> engine_;
    bool starting_ = false;
    QString speaking_;     // empty while the voice is silent
    bool begun_ = false;   // speaking_ is being heard
    int unheardInARow_ = 0;
    QStringList waiting_;  // said while another was being spoken, or while the voice started
    QTimer startTimeLimit_;
    QTimer textTimeLimit_;
};

}  // namespace windows
