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
// Texts are said one after the other, never over each other. The game never waits for the
// voice: a voice that fails, or stops answering, switches speech off and says why in VoiceFailed().
class Speech : public QObject, private speech::Engine::Listener {
    Q_OBJECT

public:
    // Makes the engine when speech is switched on, or says why it cannot.
    using EngineMaker = std::function<std::unique_ptr<speech::Engine>(speech::Engine::Listener& listener, QString* error)>;

    // The voice of the text-to-speech module.
    explicit Speech(QObject* parent = nullptr);
    // Another voice, and how long one text may take before the voice counts as stopped: for tests.
    Speech(EngineMaker makeEngine, std::chrono::milliseconds longestText, QObject* parent = nullptr);
    ~Speech() override;

    // Whether speech can be switched on here, judged by the files installed without loading
    // any of them; if not, whyNot says what is missing, for the user.
    static bool Available(QString* whyNot);

    // Loads the voice, the first time, and starts it. On failure nothing changes and error
    // says why. True at once when speech is already on.
    bool SwitchOn(QString* error);
    // Stops the voice at once and forgets the texts not yet said.
    void SwitchOff();
    bool IsOn() const { return engine_ != nullptr; }

    // Says the text after those before it; returns at once. Nothing happens while speech is off.
    void Say(const QString& text);

signals:
    // The text has been said to the end.
    void Said(const QString& text);
    // The voice failed and speech is off now.
    void VoiceFailed(const QString& why);

private:
    void Spoken() override;
    void Failed(const QString& why) override;
    void SpeakNext();

    const EngineMaker makeEngine_;
    std::unique_ptr<speech::Engine> engine_;
    QString speaking_;     // empty while the voice is silent
    QStringList waiting_;  // said while another was being spoken
    QTimer textTimeLimit_;
};

}  // namespace windows
