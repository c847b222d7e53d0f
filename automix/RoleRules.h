#pragma once

#include "Role.h"

#include <string>
#include <vector>

// Guessing a track's role from its name. Names are taken as UTF-8 bytes and classified as the
// POSIX locale does, whatever locale the host has set: only ASCII letters change case and only
// ASCII letters and digits are alphanumeric. Every function here may run on any thread.
namespace automix
{
struct RoleRule
{
    Role role;
    std::vector<std::string> includes; // at least one must match
    std::vector<std::string> excludes; // none may match; checked first
};

// The rules in the order they are tried; the first that accepts a name decides. Built once,
// on the first call from whichever thread makes it.
const std::vector<RoleRule>& roleRules();

// The name with ASCII capitals made lower case; every other byte unchanged.
std::string lowerCaseForm (const std::string& name);

// The ASCII letters and digits of the lower-case form, in order; every other byte dropped.
std::string compactForm (const std::string& name);

// Whether `keyword` matches a name given in its lower-case and compact forms. A keyword is
// looked for in the lower-case form; one with a byte that is not alphanumeric (a space) is also
// looked for, stripped to its alphanumerics, in the compact form, so "vox fx" matches "Vox-FX"
// and "VOXFX". An empty keyword never matches.
bool nameMatches (const std::string& lowerCase, const std::string& compact, const std::string& keyword);

// The role of a track name (UTF-8 bytes); `other` when no rule accepts it.
Role roleForName (const std::string& name);
} // namespace automix
