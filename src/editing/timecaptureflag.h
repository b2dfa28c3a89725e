#pragma once

// The one flag shared by all windows: while set, a start-time field hands its
// text to its document as the reference time when an edit of it begins. Cleared
// at start and whenever a document is created; set and cleared by the scope
// control of time shifting.
inline bool timeCaptureFlag = false;
