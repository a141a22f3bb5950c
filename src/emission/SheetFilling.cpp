#include "emission/SheetFilling.h"

#include "app/SettingsRecord.h"
#include "cards/CardRecord.h"
#include "emission/CardLook.h"
#include "emission/SheetForm.h"
#include "emission/SheetModel.h"
#include "extras/Barcode.h"
#include "report/DataSource.h"

#include <QFileInfo>
#include <QHash>

namespace emission
{

namespace
{
QString& selected()
{
    static QString s;
    return s;
}

struct CachedPicture {
    QImage image;
    bool ok = false;
};
QHash<QString, CachedPicture>& cache()
{
    static QHash<QString, CachedPicture> c;
    return c;
}

// A picture of the program folder, read once per emission.
const CachedPicture& picture(const QString& name)
{
    auto it = cache().find(name);
    if (it == cache().end()) {
        CachedPicture p;
        p.ok = loadPicture(name, &p.image);
        it = cache().insert(name, p);
    }
    return *it;
}

const char* const kBarcodeForms[] = {"TFormCar",  "TFormCar10", "TFormCar2", "TFormCar3",  "TFormCar4a6",
                                     "TFormCar9", "TFormCarA5", "TFormCarG", "TFormCar23", "TFormCar24"};

struct MultiForm {
    const char* form;
    const char* model;
    int k;
};
const MultiForm kMultiForms[] = {{"TFormCar4", names::Grandes4, 4},
                                 {"TFormCar4p", names::Pequenas4, 4},
                                 {"TFormCar6", names::Seis, 6},
                                 {"TFormCar12", names::Doze, 12}};
} // namespace

void setSelectedModel(const QString& name)
{
    selected() = name;
}
QString selectedModel()
{
    return selected();
}
void clearPictureCache()
{
    cache().clear();
}

QString lineText(const report::DataSource& record)
{
    QStringList numbers;
    for (int k = 1; k <= 24; ++k)
        numbers << record.value(QStringLiteral("N%1").arg(k)).toString();
    return numbers.join(QStringLiteral("  "));
}

int prizeNumber(int n, int k)
{
    const int p = n % k;
    return p == 0 ? k : p;
}

QString rafflePicture(int n)
{
    const int p = n % 5;
    return QStringLiteral("imagemrifa%1.jpg").arg(p == 0 ? 5 : p);
}

void TableCartAfterScroll(const report::DataSource& record)
{
    const QVariant numero = record.value(QStringLiteral("Numero"));
    if (numero.isNull()) return;
    const int n = numero.toInt();

    // Bar codes and line texts: a failure here leaves the previous ones and goes on.
    const QImage bar = extras::GeraImagemBarra(cards::fiveDigits(n));
    if (!bar.isNull()) {
        for (const char* name : kBarcodeForms)
            if (SheetForm* f = existingForm(QLatin1String(name))) f->setBarcode(bar);
    }
    if (SheetForm* f = existingForm(QStringLiteral("TFormCar4a6"))) {
        const QString text = lineText(record);
        for (int j = 1; j <= 6; ++j)
            if (report::Element* e = f->report().element(QStringLiteral("Linha%1").arg(j))) e->text = text;
    }

    const QString model = selectedModel();
    for (const MultiForm& m : kMultiForms) {
        SheetForm* f = existingForm(QLatin1String(m.form));
        if (!f || model != QString::fromUtf8(m.model)) continue;
        if (report::Element* e = f->report().element(QStringLiteral("LabelPremio")))
            e->text = app::SettingsRecord::instance().premio(prizeNumber(n, m.k));
    }

    if (SheetForm* f = existingForm(QStringLiteral("TForm25Can"))) {
        if (model == QString::fromUtf8(names::Rifa) && f->background) {
            const CachedPicture& p = picture(rafflePicture(n));
            if (p.ok) f->background->image = p.image;
        }
    }
}

void QueryCartEmiAfterScroll(const report::DataSource& record, bool twoPerSheet)
{
    SheetForm* f = existingForm(QStringLiteral("TFormRelCartela"));
    if (!f) return;
    const QVariant numero = record.value(QStringLiteral("Numero"));
    if (numero.isNull()) return;
    f->setBarcode(extras::GeraImagemBarra(cards::fiveDigits(numero.toInt())));
    static const int firstTwoRows[] = {1, 2, 6, 7, 11, 12, 15, 16, 20, 21};
    for (int k = 1; k <= 24; ++k) {
        report::Element* logo = f->report().element(QStringLiteral("Imagem%1").arg(k));
        if (!logo) continue;
        const bool shown = !twoPerSheet || std::find(std::begin(firstTwoRows), std::end(firstTwoRows), k) !=
                                               std::end(firstTwoRows);
        if (!shown) {
            logo->image = QImage();
            continue;
        }
        const int v = record.value(QStringLiteral("N%1").arg(k)).toString().trimmed().toInt();
        const CachedPicture& p = picture(QStringLiteral("Logo%1.jpg").arg(v));
        logo->image = p.ok ? p.image : QImage();
    }
}

} // namespace emission
