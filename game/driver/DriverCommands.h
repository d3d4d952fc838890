#pragma once
// Commands of the headless driver's script beyond the built-in ones (wait, frames, state, quit).
// Each area of the driver registers its own ("press PATH", "tap-cell X Y", ...). A handler
// returns an empty string on success or a message saying why the command was refused; the driver
// stops the run with that message and the line number.
#include <functional>
#include <string>
#include <vector>

class DriverCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;
    static void Add(const std::string& name, Handler handler);
    static const Handler* Find(const std::string& name);
    static void Clear();
};
