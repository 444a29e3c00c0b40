#pragma once

#include <QString>

namespace windows::speech {

// The voice behind windows::Speech: it starts without holding up whoever makes it, says one
// text at a time and tells how each went. The real one is made by the text-to-speech module
// (TextToSpeechEngine.cpp), which the program loads only when speech is switched on; tests
// make stand-ins.
class Engine {
public:
    // What an engine tells. It tells from the event loop of the thread that made it, never from
    // inside its making, Speak or its own destructor, so a listener may destroy the engine while
    // it is being told.
    class Listener {
    public:
        // The voice is ready, and texts may be given. Told at most once, and before anything
        // but Failed.
        virtual void Started() = 0;
        // The text given last is being heard.
        virtual void Begun() = 0;
        // The text given last has ended: said to the end, or cut short by another program
        // speaking through the same speech service.
        virtual void Spoken() = 0;
        // Nothing can be said: the voice did not start, or the speech service stopped or lost
        // its voice.
        virtual void Failed(const QString& why) = 0;

    protected:
        ~Listener() = default;
    };

    // Stops what is being said. Never waits long for the speech service, however it hangs.
    virtual ~Engine() = default;

    // Starts saying the text and returns at once, cutting off whatever of the text before it
    // may still be waiting or heard. Given only once the engine has told Started.
    virtual void Speak(const QString& text) = 0;
};

// The one function the module exports, by this name: a new engine that is starting and will tell
// the listener how that went, or null with the reason when it cannot even begin to start.
using MakeEngineFunction = Engine* (*)(Engine::Listener* listener, QString* error);
inline constexpr char makeEngineFunctionName[] = "tarvik_make_speech_engine";

}  // namespace windows::speech
