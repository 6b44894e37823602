// velmora-cli: database creation, upgrade, one-statement SQL and report export for operators and scripts.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// Runs one command line (without the program name); returns the process exit code.
int run(const QStringList &args, QTextStream &out, QTextStream &err);

}  // namespace cli
