#pragma once

#include <string>

namespace relauncher {

// The help document travels with CR LF line ends; a multi-line field holds its
// lines separated by a single line feed. These convert between the two.

// A document's text as a field holds it: CR LF (and a lone CR) become LF.
std::string fieldTextOf(const std::string& documentText);

// A field's text as the help file stores it: each LF becomes CR LF. Lines the
// field only wraps on screen carry no line end and stay whole; a text whose
// last line end was removed is written without one.
std::string helpFileTextOf(const std::string& fieldText);

}  // namespace relauncher
