// The control ids of the Windows window, by which its code and its tests find a control from its
// object name: the Tab stops by their place in the window's Tab order, then the controls that show
// a value without taking the focus (the frames, whose titles name what they show, the post and the
// status line). Captions carry no id: a test finds them by their text and place.
#pragma once

#include <string_view>

namespace velmora::win32 {

inline constexpr int kNoId = -1;

// The id of the control named `objectName`; kNoId for a control without one.
int ControlId(std::string_view objectName);

}  // namespace velmora::win32
