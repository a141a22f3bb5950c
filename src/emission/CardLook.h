#pragma once

#include "app/Outcome.h"
#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

// The look of the printed cards: colour of the numbers, fill of the boards, the centre picture
// printed in every free cell, the background picture and the start-screen picture. Every choice
// is stored at once in the settings record.
namespace app
{
class SettingsRecord;
}

namespace emission
{

// The stored colour value that means "no fill" (transparent boards).
inline constexpr int NoColour = 0x1FFFFFFF;
// Stored colours keep red in the lowest byte (255 is red, $FFFFFF white).
QColor colorFromValue(int value);
int valueFromColor(const QColor& color);

// The small centre picture every form shows until a file is loaded.
QImage builtinCuringa();

// Loads a picture by the name stored or typed: a path, or a name of the program folder found
// without regard to letter case. "Nenhum", an empty name or a file that is not a picture fail.
bool loadPicture(const QString& folder, const QString& name, QImage* out);
QString picturePath(const QString& folder, const QString& name);

// CarregaCuringa: a file that loads goes to every centre-picture target registered on the
// record (app::SettingsRecord::registerCuringaTarget); one that does not changes nothing.
bool CarregaCuringa(app::SettingsRecord& settings, const QString& folder, const QString& file);

// The choices of the emission panel, after the file dialog gave `file`, with their messages
// (a warning about the size, or the refusal). ok when the choice was stored.
// A file named without a folder is one of the program folder.
app::Outcome escolheCuringa(app::SettingsRecord& settings, const QString& folder,
                            const QString& file); // ButtonFilesClick: 5 000-byte warning
app::Outcome escolheFundo(app::SettingsRecord& settings, const QString& folder,
                          const QString& file); // ButtonFilesFundoClick: 500 000-byte warning
app::Outcome escolheApresenta(app::SettingsRecord& settings, const QString& folder,
                              const QString& file); // ButtonFilesApresentaClick
void limpaFundo(app::SettingsRecord& settings);     // ButtonLimpaFundoClick
void limpaApresenta(app::SettingsRecord& settings); // ButtonLimpaApresentaClick

} // namespace emission
