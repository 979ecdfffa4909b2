#pragma once

// What assistive technology (screen readers, through AT-SPI or UI
// Automation) sees of the form's own controls: the channel grid as the grid
// tells of itself (widgets/StringGridAccessible.h), the pictures as
// graphics, the main window as a window frame.
namespace Accessibility {

// Makes the toolkit use the interfaces below; once, before the first window.
void installFactories();

} // namespace Accessibility
