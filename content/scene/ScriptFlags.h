#pragma once
// The values of the scripted-input flags, checked: "FRAME" or "FRAME@X,Y" for --script-tap (X and Y
// fractions of the window from 0 to 1, from the top left; the plain form taps the centre) and
// "FRAME:KEY" for --script-key (KEY an SDL key name: Escape, Space, Return, M, ...). Each returns
// an error text naming what is wrong, or empty.
#include <string>

#include "content/scene/CoreObjects.h"

namespace content {

std::string ParseScriptTap(const std::string& value, ScriptedTap& tap);
std::string ParseScriptKey(const std::string& value, ScriptedKey& key);

}  // namespace content
