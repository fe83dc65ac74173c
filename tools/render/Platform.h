#pragma once

// The few calls that differ between the systems the tool is built for.
namespace zqrender::platform
{

// Whether standard error goes to a terminal (not a file or a pipe).
bool standardErrorIsTerminal() noexcept;

} // namespace zqrender::platform
