#pragma once

#include <QString>

namespace windows::speech {

// The voice behind windows::Speech: it says one text at a time and tells when it is done.
// The real one is made by the text-to-speech module (TextToSpeechEngine.cpp), which the
// program loads only when speech is switched on; tests make stand-ins.
class Engine {
public:
    // What an engine tells. It tells from the event loop, never from inside Speak or its own
    // destructor, so a listener may destroy the engine while it is being told.
    class Listener {
    public:
        // The text given last has been said to the end.
        virtual void Spoken() = 0;
        // Nothing more can be said: the speech service stopped, or lost its voice.
        virtual void Failed(const QString& why) = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~Engine() = default;  // stops what is being said at once

    // Starts saying the text and returns at once. Given only once the text before it has
    // been spoken.
    virtual void Speak(const QString& text) = 0;
};

// The one function the module exports, by this name: a new engine, or null with the reason.
using MakeEngineFunction = Engine* (*)(Engine::Listener* listener, QString* error);
inline constexpr char makeEngineFunctionName[] = "tarvik_make_speech_engine";

}  // namespace windows::speech
