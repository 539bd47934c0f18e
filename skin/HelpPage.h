#pragma once
// The help page that the reader shows in its browser pane.
#include <QString>

namespace skin {

// The whole page, UTF-8 ready. Pictures are referenced relative to the Help folder.
QString HelpPageHtml();

} // namespace skin
