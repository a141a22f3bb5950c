/*
 * Registers the "barra" verb, which turns one string of digits into a barcode image and writes it
 * as a PNG. The file is opened, written and committed in that order, and on success the absolute
 * path goes to standard output.
 */
#include "app/OutputFile.h"
#include "cli/Verbs.h"
#include "emission/Barcode.h"

#include <QFileInfo>

namespace
{

int barra(cli::Context& ctx)
{
    const QStringList digits = cli::positional(ctx.args, {QStringLiteral("--png")});
    const QString png = cli::optionValue(ctx.args, QStringLiteral("--png"));
    if (digits.size() != 1 || png.isEmpty()) {
        ctx.err << "Uso: barra DIGITOS --png ARQUIVO\n";
        return 2;
    }
    const QImage image = emission::GeraImagemBarra(digits.first());
    // A null image is taken to mean the digits were not all 0 to 9. That case exits 1, not 2.
    if (image.isNull()) {
        ctx.err << "O código de barras aceita somente os dígitos de 0 a 9: " << digits.first() << "\n";
        return 1;
    }
    const QString path = QFileInfo(png).absoluteFilePath(); // from the caller's folder
    app::OutputFile file(path);
    // The three steps short-circuit, so a failure stops the rest. The file is then marked failed
    // and cancelled before its error message is printed.
    if (!file.open() || !image.save(&file, "PNG") || !file.commit()) {
        file.fail(QString());
        file.cancel();
        ctx.err << file.errorMessage() << "\n";
        return 1;
    }
    ctx.out << path << "\n";
    return 0;
}

cli::Verb v("barra", "barra DIGITOS --png ARQUIVO", barra);

} // namespace
