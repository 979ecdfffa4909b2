#pragma once

// Application-wide set-up shared by the program and its tests: names under
// which settings are kept, the widget style and the window icon.
namespace Application {

void setUp();

} // namespace Application
