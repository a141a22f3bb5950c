#pragma once

#include "session/Session.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// The verbs of tombolaria-cli. Each verb lives in its own file in src/cli/ and registers
// itself with a static Verb object, so adding a verb touches no other file.
namespace cli
{

struct Context {
    session::Session& session; // the program's state on the folder
    QString folder;            // the program folder (--pasta, default the current folder)
    QStringList args;          // the verb's arguments
    QTextStream& out;          // results
    QTextStream& err;          // the program's messages
};

using VerbFn = std::function<int(Context&)>;

struct Verb {
    Verb(const char* name, const char* usage, VerbFn fn);
};

// Looks a verb up ("" usage when unknown).
const VerbFn* findVerb(const QString& name);
QStringList verbUsages();

// The verb's usage line without its description.
QString verbUsage(const QString& verb);
// Checks the verb's arguments against the options it knows: "" when every "--" option is one
// of them and each option that takes a value has one; else what is wrong, for the operator.
QString checkOptions(const QString& verb, const QStringList& args);

// Helpers for verb arguments: "--name value" options and "--flag" switches.
QString optionValue(const QStringList& args, const QString& name, const QString& fallback = QString());
bool hasFlag(const QStringList& args, const QString& name);
// Arguments that are not options (nor option values named in valued).
QStringList positional(const QStringList& args, const QStringList& valued = {});

// Prepares the working files and fills the card table, as the program does at start; prints
// any message to err. Verbs that read cards or working files call this first.
bool prepareFolder(Context& ctx);

} // namespace cli
