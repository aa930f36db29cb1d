#pragma once

#include <string>
#include <utility>

#include "engine/scene/TextInputDispatcher.h"

namespace engine {

// The Android host's own text input, reached through static methods of a host
// class (JniSupport), on the thread that runs the frames:
//
//   static void showTextInput(String text, int keyboard, int inputFlag, int returnKey, int maxLength)
//       shows the host's input field with the box's text and settings, or brings
//       the field up to date while it is shown;
//   static void hideTextInput()
//       closes it.
//
// The numbers are the enumerators' places: keyboard 0 any, 1 e-mail address,
// 2 numeric, 3 phone number, 4 URL, 5 decimal; inputFlag 0 password (masked),
// 1 sensitive (no suggestions), 2 capitals for each word, 3 for each sentence,
// 4 for every character; returnKey 0 default, 1 done, 2 send, 3 search, 4 go;
// maxLength in characters, 0 for none.
//
// The host answers through the library's natives, which hand their work to the
// main thread: the field's whole text after each edit (replaceText), the return
// key (pressReturn) and the field closed by the player (keyboardClosed).
// Without a Java VM, or when the host lacks a method, nothing is called.
class JniKeyboard : public Keyboard {
public:
    static constexpr const char* kShowSignature = "(Ljava/lang/String;IIII)V";
    static constexpr const char* kHideSignature = "()V";

    // `hostClass` is the host class's path, as "com/example/Activity".
    explicit JniKeyboard(std::string hostClass) : hostClass_(std::move(hostClass)) {}

    void show(const KeyboardRequest& request) override;
    void hide() override;

private:
    const std::string hostClass_;
};

}  // namespace engine
