#pragma once

// The maker's and the program's names, under which the contact details and
// the settings are stored: stored files and registry keys depend on them as
// spelt.
namespace Product {

inline constexpr const char *OrganizationName = "Talvaro";
inline constexpr const char *ApplicationName = "Formular";

} // namespace Product
