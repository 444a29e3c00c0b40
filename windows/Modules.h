#pragma once

#include <QString>

namespace windows {

// The modules the program loads only when they are first needed (speech, the History and My
// Darts windows), so that a program that never uses them loads no more than it would without
// them.

// Their folder: found relative to the program's own folder, so that no path of the build
// machine is compiled in. It is where they are installed, and where the build puts them for
// every program of the build tree, each one folder below the tree's top.
QString ModuleFolder();

// The module file of that name in ModuleFolder(); empty when it is not there.
QString ModulePath(const QString& fileName);

}  // namespace windows
