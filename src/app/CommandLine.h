#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// The program's command line. Everything here needs Qt Core only, so that
// the order document can be made without loading the windows:
//   formular [FILE]                          the window, with a saved order
//   formular --document OUTPUT CONFIG [--language cs|en]
//   formular --help | --version
namespace CommandLine {

// The organisation, application and version names, under which the
// settings are kept.
void setApplicationNames();

void addOptions(QCommandLineParser &parser);
// QCommandLineParser::process(): --help and --version print and exit. A
// command line it cannot take gets Qt's message and a line naming --help,
// and false: the caller ends the program with exit code 1.
bool process(QCommandLineParser &parser);

// Whether the arguments ask for something that needs no window.
bool asksForNoWindow(int argc, char *argv[]);
// --help, --version or --document; the process's exit code.
int runWithoutWindow(int argc, char *argv[]);

// Whether a window could be shown: Qt would abort with a message about
// platform plugins where there is no display.
bool hasDisplay(int argc, char *argv[]);
// Without one, the window is refused (a bad command line as process() does
// it); the process's exit code.
int runWithoutDisplay(int argc, char *argv[]);

// One line for the user on standard error: message with its %1, %2, ...
// filled in by values. The message's own line breaks become spaces; every
// other control character, in the message or in a value (a file name, the
// text of a file), is written as printable() writes it, so that nothing
// printed can steer the terminal.
void complain(const QString &message, const QStringList &values = {});

// text with each C0 and C1 control character and DEL written as \x and two
// hexadecimal digits of its code ("\x1b", "\x7f", "\x9b").
QString printable(const QString &text);

} // namespace CommandLine
