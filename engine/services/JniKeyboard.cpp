/*
 * Shows and hides the host's text field through JniSupport, passing enumerators as ints because
 * the argument converter accepts no enum types; the results of the calls are ignored.
 */
#include "engine/services/JniKeyboard.h"

#include "engine/services/JniSupport.h"

namespace engine {

void JniKeyboard::show(const KeyboardRequest& request) {
    JniSupport::callStaticVoidMethod(hostClass_.c_str(), "showTextInput", kShowSignature, request.text,
                                     static_cast<int>(request.kind), static_cast<int>(request.flag),
                                     static_cast<int>(request.returnKey), request.maxLength);
}

void JniKeyboard::hide() { JniSupport::callStaticVoidMethod(hostClass_.c_str(), "hideTextInput", kHideSignature); }

}  // namespace engine
