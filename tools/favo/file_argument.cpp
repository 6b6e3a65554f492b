#include "file_argument.h"

#include "core/device_name.h"

command_line::Check FileArgument(const std::string& dash)
{
    std::string other = dash.empty() ? "" : ", or - for " + dash;
    return [other](const std::string& path) -> std::string {
        if (path.empty()) return "the file name is empty: give the file's path" + other + "; nothing was changed";
        if (std::optional<std::string> device = DeviceNameOf(path))
            return "\"" + path + "\" names the Windows device " + *device + ", not a file (Windows takes NUL, "
                   "CON, PRN, AUX, COM1 to COM9, LPT1 to LPT9, and COM¹ to COM³ and LPT¹ to LPT³ with "
                   "superscript digits as devices, with any extension and in any folder): choose another name; "
                   "nothing was changed";
        return std::string();
    };
}
