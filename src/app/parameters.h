// The three parameters of a run.

#ifndef WEBVANE_APP_PARAMETERS_H_
#define WEBVANE_APP_PARAMETERS_H_

#include <string>
#include <vector>

#include "platform/text.h"

namespace webvane {

// With fewer than three parameters, false and the outputs untouched.
// Otherwise stores the first three trimmed and lower-cased, then gives the
// existence test of the input file name: true when a search for it (* and
// ? as wildcards) finds an entry first that is no directory and was last
// modified, in local time, within 1980 to 2107. Neither opens nor reads
// it. Later parameters are ignored.
bool CheckParameters(const std::vector<std::string>& parameters,
                     TText& input_file_name, TText& output_file_name,
                     TText& root_url);

}  // namespace webvane

#endif  // WEBVANE_APP_PARAMETERS_H_
