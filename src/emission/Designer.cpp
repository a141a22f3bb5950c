/*
 * Designer keeps the handle places, visibility, options and panel values of one layout kind
 * described by DesignerParams, and turns them into positions of the report form's elements. The
 * constructor sets defaults. FormCreate resets them and reads the single record of the positions
 * file in the emission folder. Edits then change handles and options. place, called by
 * ButtonOKClick, moves each element to twice its handle's place, and every element that must not
 * print goes to the point Off. FormClose closes the cards, removes the older file and writes the
 * positions file through a temporary file. m_outcome collects the messages of each step.
 */
#include "emission/Designer.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "app/Startup.h"
#include "emission/CardLook.h"
#include "emission/Emissao.h"
#include "emission/EmissionRequest.h"
#include "emission/FormLayouts.h"
#include "emission/SheetForm.h"
#include "report/PreviewService.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>

namespace emission
{

namespace
{
// The one place given to every element a hidden handle or an option leaves out; the elements stay
// in the report.
const QPointF Off(1800, 1800);

QString inFolder(const Emissao& emissao, const QString& name)
{
    return QDir(emissao.folder()).filePath(name);
}

void removeWithJournal(const QString& path)
{
    // The companion file with the "-journal" suffix goes too; a failed removal of either is
    // ignored.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// A count box's stored value: "1" when it lies outside 0 to 2.
QString storedCount(const QVariant& v)
{
    // A null value counts as 1: stored 2 gives "2", while 3 or -1 give "1".
    const int n = v.isNull() ? 1 : v.toInt();
    return QString::number(n >= 0 && n <= 2 ? n : 1);
}

// A name the report lacks is ignored by at and gives null from operator[], so the geometry tables
// may name elements a form does not have.
class Placer
{
public:
    explicit Placer(report::Report& r) : m_r(r) {}
    void at(const QString& name, QPointF p) const
    {
        if (report::Element* e = m_r.element(name)) e->rect.moveTopLeft(p);
    }
    report::Element* operator[](const QString& name) const { return m_r.element(name); }

private:
    report::Report& m_r;
};
} // namespace

int countFromBox(const QString& text)
{
    int n = 1;
    // "  2 " gives 2 and "abc" gives 1; 5 or -1 come back as they are, and followCounts ignores
    // them.
    if (!app::parseInteger(text.trimmed(), &n)) n = 1;
    return n;
}

Designer::Designer(DesignerKind kind, Emissao& emissao) : m_params(&designerParams(kind)), m_emissao(&emissao)
{
    // m_handles is indexed like the parameter table's handles, so index i of one is index i of the
    // other everywhere below.
    m_handles.resize(m_params->handles.size());
    for (const OptionParams& o : m_params->options)
        m_options[o.name] = false;
    defaults();
}

Designer::Handle* Designer::handle(const QString& name)
{
    // An unknown name gives a negative index, hence nullptr.
    const int i = m_params->handleIndex(name);
    return i < 0 ? nullptr : &m_handles[std::size_t(i)];
}
const Designer::Handle* Designer::handle(const QString& name) const
{
    const int i = m_params->handleIndex(name);
    return i < 0 ? nullptr : &m_handles[std::size_t(i)];
}

bool Designer::option(const QString& name) const
{
    auto it = m_options.find(name);
    return it != m_options.end() && it->second;
}

void Designer::setOption(const QString& name, bool on)
{
    // A name that is not one of this kind's options is ignored and never added to the map.
    if (!m_options.count(name)) return;
    m_options[name] = on;
    // The barcode box (TFormVar) shows or hides the second card number, as "Número da cartela
    // duplicado" does (TFormVarA5).
    if (m_params->kind == DesignerKind::Var && name == QLatin1String("CheckBarra"))
        handle(QStringLiteral("BCartela2"))->visible = on;
    if (m_params->kind == DesignerKind::VarA5 && name == QLatin1String("CheckSC"))
        handle(QStringLiteral("BC2"))->visible = on;
}

void Designer::defaults()
{
    // Only places and the listed visibilities are reset; options keep their values, so
    // ButtonRecolClick moves handles without unticking boxes.
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        m_handles[i].place = m_params->handles[i].place;
    switch (m_params->kind) {
    case DesignerKind::Var:
        handle(QStringLiteral("BCartela2"))->visible = false;
        break;
    case DesignerKind::VarA5:
        handle(QStringLiteral("BC2"))->visible = false;
        break;
    case DesignerKind::VarG:
    case DesignerKind::Var23:
        // The counts are read from editNN and editMC as they stand.
        followCounts();
        break;
    case DesignerKind::DVar:
        break;
    }
}

void Designer::ButtonRecolClick()
{
    defaults();
}

void Designer::showBoards(int n)
{
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (m_params->handles[i].kind == HandleKind::Board)
            m_handles[i].visible = m_params->handles[i].index <= n;
}

// The block and strip handles follow the count boxes: TFormVarG shows BC1 for one block,
// TFormVar23 BC2; two shows both. Other values change nothing.
void Designer::followCounts()
{
    auto follow = [this](const QString& box, const QString& one, const QString& other) {
        const int n = countFromBox(box);
        // For TFormVarG, "2" shows BC1 and BC2, "1" shows BC1 only, "0" hides both, and "5" leaves
        // both as they were.
        if (n < 0 || n > 2) return;
        handle(one)->visible = n >= 1;
        handle(other)->visible = n == 2;
    };
    if (m_params->kind == DesignerKind::VarG) follow(editNN, QStringLiteral("BC1"), QStringLiteral("BC2"));
    if (m_params->kind == DesignerKind::Var23) {
        // Reversed for TFormVar23: one block shows BC2, and the strips BM and BN follow the second
        // box.
        follow(editNN, QStringLiteral("BC2"), QStringLiteral("BC1"));
        follow(editMC, QStringLiteral("BM"), QStringLiteral("BN"));
    }
}

void Designer::EditNNExit()
{
    followCounts();
}
void Designer::EditMCExit()
{
    followCounts();
}

QString Designer::positionsPath() const
{
    return inFolder(*m_emissao, m_params->positionsFile);
}

void Designer::FormCreate()
{
    // Cleared so that outcome() holds this FormCreate's messages only.
    m_outcome = {};
    defaults();
    if (m_params->kind == DesignerKind::VarG || m_params->kind == DesignerKind::Var23) {
        // Reset to 1 before load, so a missing or empty positions file gives one block and one
        // strip.
        editNN = editMC = QStringLiteral("1");
        followCounts();
    }
    load();
    // Applied after load, so the stored font sizes the number cells.
    if (m_params->kind == DesignerKind::DVar) applyFont();
}

void Designer::load()
{
    // Reset on each load; only the branch that can neither open nor move the file sets it.
    m_keepFile = false;
    const QString path = positionsPath();
    if (!QFileInfo::exists(path)) return;
    // The positions file is written again when the designer closes: one that is not this
    // designer's (other bytes, a page that does not read, a table of some other file) would be
    // lost, so it is kept aside unchanged and the defaults are used. A file of an older layout
    // keeps whatever positions and options it holds.
    const store::FileProbe probed = store::probeFile(path);
    bool ours = probed.verdict == store::FileProbe::Verdict::Sound;
    if (ours) {
        const QString stem = m_params->handles.front().field;
        // The file counts as this designer's only if the probe is sound and it has Top and Left
        // fields (any letter case) for the first handle's field stem.
        ours = probed.fields.contains(stem + QStringLiteral("Top"), Qt::CaseInsensitive) &&
               probed.fields.contains(stem + QStringLiteral("Left"), Qt::CaseInsensitive);
    }
    QString error;
    std::unique_ptr<store::WorkFile> file;
    if (ours) file = store::WorkFile::open(path, &error);
    if (!file) {
        QString aside;
        // After a successful move the defaults stay in place, and FormClose writes a new file
        // under the usual name.
        if (app::Startup::moveAsideFile(m_emissao->folder(), m_params->positionsFile, &aside, &error)) {
            m_outcome.tell(app::Startup::movedAsideMessage({aside}), app::Startup::movedAsideCaption(),
                           app::Icon::Warning);
        } else {
            // Neither readable nor movable: left as it is, and not written over at the close.
            m_keepFile = true;
            m_outcome.tell(QStringLiteral("Não foi possível abrir o arquivo %1. %2 As posições de fábrica "
                                          "serão usadas e o arquivo não será alterado.")
                               .arg(m_params->positionsFile, error),
                           app::errorCaption(), app::Icon::Error);
        }
        return;
    }
    const store::Schema stored = file->schema();
    const store::Record rec = file->first();
    // Closed as soon as the first record is read, so the file is not held open while FormClose
    // replaces it.
    file.reset();
    // A file without a record keeps every default.
    if (rec.isEmpty()) return;
    auto value = [&](const QString& field) {
        const int i = store::fieldIndex(stored, field);
        // A missing field, or a record shorter than the schema, gives a null QVariant, and null
        // leaves the default in place.
        return i < 0 || i >= rec.size() ? QVariant() : rec[i];
    };
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        const QVariant top = value(m_params->handles[i].field + QStringLiteral("Top"));
        const QVariant left = value(m_params->handles[i].field + QStringLiteral("Left"));
        // Both Top and Left must be present; one alone changes nothing.
        if (!top.isNull() && !left.isNull()) m_handles[i].place = QPoint(left.toInt(), top.toInt());
    }
    for (const OptionParams& o : m_params->options) {
        const QVariant v = value(o.field);
        // Through setOption, so the second-block handles follow the stored CheckBarra or CheckSC.
        if (!v.isNull()) setOption(o.name, v.toBool());
    }
    switch (m_params->kind) {
    case DesignerKind::VarA5: {
        const QVariant papel = value(QStringLiteral("Papel"));
        // The paper changes only when a Papel field exists; any value but "A4" then means A5.
        if (store::fieldIndex(stored, QStringLiteral("Papel")) >= 0)
            paperA4 = papel.toString() == QLatin1String("A4");
        // Applied again so BC2's visibility matches CheckSC even when the file held no such field.
        setOption(QStringLiteral("CheckSC"), option(QStringLiteral("CheckSC")));
        break;
    }
    case DesignerKind::VarG:
    case DesignerKind::Var23:
        editNN = storedCount(value(QStringLiteral("NNCart")));
        if (m_params->kind == DesignerKind::Var23) editMC = storedCount(value(QStringLiteral("MC")));
        followCounts();
        break;
    case DesignerKind::DVar: {
        // Each font value is taken only when usable: a non-empty family, a positive size, and any
        // non-null Negrito, which is bold only when it is exactly "Sim".
        if (const QVariant v = value(QStringLiteral("Fonte")); !v.toString().isEmpty()) fonte = v.toString();
        if (const QVariant v = value(QStringLiteral("Tamanho")); !v.isNull() && v.toInt() > 0)
            tamanho = v.toInt();
        if (const QVariant v = value(QStringLiteral("Negrito")); !v.isNull())
            negrito = v.toString() == QLatin1String("Sim");
        bool ok = false;
        // Colours are stored as decimal text: "255" gives red. Text that is not a number leaves
        // the colour as it was.
        if (const qlonglong c = value(QStringLiteral("Cor")).toString().toLongLong(&ok); ok)
            cor = colorFromValue(int(c));
        if (const qlonglong c = value(QStringLiteral("Fundo")).toString().toLongLong(&ok); ok)
            fundo = colorFromValue(int(c));
        break;
    }
    case DesignerKind::Var:
        break;
    }
}

bool Designer::FormClose()
{
    m_outcome = {};
    // Runs before anything else, and even when the positions file is later kept or fails to be
    // written.
    m_emissao->closeTableCart(true);
    removeWithJournal(inFolder(*m_emissao, m_params->olderFile));
    QVariantMap values;
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        // Top holds y and Left holds x, matching what load reads back.
        values[m_params->handles[i].field + QStringLiteral("Top")] = m_handles[i].place.y();
        values[m_params->handles[i].field + QStringLiteral("Left")] = m_handles[i].place.x();
    }
    for (const OptionParams& o : m_params->options)
        values[o.field] = option(o.name);
    switch (m_params->kind) {
    case DesignerKind::VarA5:
        values[QStringLiteral("Papel")] = paperA4 ? QStringLiteral("A4") : QStringLiteral("A5");
        break;
    case DesignerKind::VarG:
    case DesignerKind::Var23:
        values[QStringLiteral("NNCart")] = countFromBox(editNN);
        if (m_params->kind == DesignerKind::Var23) values[QStringLiteral("MC")] = countFromBox(editMC);
        break;
    case DesignerKind::DVar:
        values[QStringLiteral("Cor")] = QString::number(valueFromColor(cor));
        values[QStringLiteral("Fundo")] = QString::number(valueFromColor(fundo));
        values[QStringLiteral("Fonte")] = fonte;
        values[QStringLiteral("Tamanho")] = tamanho;
        values[QStringLiteral("Negrito")] = negrito ? QStringLiteral("Sim") : QStringLiteral("Nao");
        break;
    case DesignerKind::Var:
        break;
    }
    // With m_keepFile the values are built but nothing is written, and the close still counts as
    // successful.
    if (m_keepFile) return true;
    // Written whole under another name first: a failed write leaves the last layout in place.
    const QString target = positionsPath();
    // The temporary file sits next to the target, so replaceFile only has to swap it in.
    const QString temporary = target + QStringLiteral(".novo");
    QString error;
    bool written = false;
    {
        std::unique_ptr<store::WorkFile> file =
            store::WorkFile::create(temporary, m_params->schema(), &error);
        if (file) {
            store::Transaction t(*file);
            // True only if the transaction began, the one record was inserted and the commit
            // succeeded.
            written = t.ok() && file->insertNamed(values) && t.commit();
            if (!written) error = file->lastError();
        }
    }
    if (written && store::replaceFile(temporary, target, &error)) return true;
    // Any failure removes the temporary file and leaves the last positions file untouched.
    removeWithJournal(temporary);
    m_outcome.ok = false;
    m_outcome.messages.push_back(app::fileCreateError(m_params->positionsFile, error));
    return false;
}

void Designer::applyFont()
{
    SheetForm& form = this->form();
    // Points of the font as pixels of the page laid out at 96 per inch.
    QFont f(fonte);
    // Points become pixels at 96 per inch: 16 points is 21.33, plus 0.5 and truncated gives 21
    // pixels, never less than 1.
    f.setPixelSize(std::max(1, int(tamanho * 96.0 / 72.0 + 0.5)));
    f.setBold(negrito);
    form.cardBand->font = f;
    form.cardBand->fontColor = cor;
    const QFontMetricsF fm(f);
    // Two zeros wide plus 8 and one line high plus 4, so any two-digit number fits its cell; the
    // size goes to C11 to C124 and Borda1 to Borda24.
    const QSizeF cell(fm.horizontalAdvance(QStringLiteral("00")) + 8, fm.height() + 4);
    for (int k = 1; k <= 24; ++k)
        for (const QString& name : {QStringLiteral("C1%1"), QStringLiteral("Borda%1")})
            if (report::Element* e = form.report().element(name.arg(k))) e->rect.setSize(cell);
}

QFont Designer::fontShown() const
{
    QFont initial(fonte);
    initial.setPointSize(tamanho);
    initial.setBold(negrito);
    return initial;
}

void Designer::takeFont(const QFont& f)
{
    fonte = f.family();
    // A font set in pixels reports no point size, so the pixels are turned back into points: 21
    // pixels becomes 15.75, plus 0.5 gives 16.
    tamanho = f.pointSize() > 0 ? f.pointSize() : int(f.pixelSize() * 72.0 / 96.0 + 0.5);
    // "Sim" only for a style that is bold and nothing else.
    negrito = f.bold() && !f.italic() && !f.underline() && !f.strikeOut();
}

void Designer::placeBoards(SheetForm& form)
{
    Placer p(form.report());
    const BoardGeometry& g = m_params->board;
    // Ticking CheckSN drops the grid: caption, frame, lines and, on some kinds, letters and centre
    // picture.
    const bool grid = !option(QStringLiteral("CheckSN"));
    for (int j = 1; j <= m_params->boards; ++j) {
        const Handle& h = *handle(QStringLiteral("BQuadro%1").arg(j));
        // Form units are twice designer units: a handle at (100, 50) puts the board at (200, 100).
        // Board 1 is placed even when its handle is hidden.
        const QPointF o = h.visible || j == 1 ? QPointF(h.place * 2) : Off;
        const QString n = QString::number(j);
        auto put = [&](const QString& name, QPointF rel, bool shown) { p.at(name, shown ? o + rel : Off); };
        report::Element* caption = p[QStringLiteral("LabelP") + n];
        // The ordinal LP prints only with the grid and when its caption LabelP has non-blank text.
        const bool captioned = caption && !caption->text.trimmed().isEmpty();
        put(QStringLiteral("LP") + n, g.ordinal, grid && captioned);
        put(QStringLiteral("LabelP") + n, g.caption, grid);
        put(QStringLiteral("Quadro") + n, g.frame, grid);
        const char* letters[] = {"lb", "li", "ln", "lg", "lo"};
        for (int c = 0; c < 5; ++c)
            put(QLatin1String(letters[c]) + n, QPointF(g.letterLefts[c], g.lettersTop),
                grid || g.lettersStay);
        for (int i = 0; i < 5; ++i)
            put(QStringLiteral("h%1%2").arg(j).arg(i + 1), QPointF(g.frame.x(), g.lineTops[i]), grid);
        for (int i = 0; i < 4; ++i)
            put(QStringLiteral("v%1%2").arg(j).arg(i + 1), QPointF(g.vLefts[i], g.vTop), grid);
        // Only TFormVar drops the centre picture along with the grid.
        put(QStringLiteral("ImageCuringa") + n, g.curinga, grid || m_params->kind != DesignerKind::Var);
        // The 24 numbers always print: B, I, N (no middle row), G, O.
        int k = 0;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                if (c == 2 && r == 2) continue;
                put(QStringLiteral("C%1%2").arg(j).arg(++k), QPointF(g.cellLefts[c], g.cellTops[r]), true);
            }
    }
}

void Designer::placeBlocks(SheetForm& form)
{
    Placer p(form.report());
    const BlockGeometry& g = m_params->block;
    const bool bars = !option(QStringLiteral("CheckSBarras"));
    // The block's label is left out only on TFormVarA5 with CheckSN ticked.
    const bool label = !(m_params->kind == DesignerKind::VarA5 && option(QStringLiteral("CheckSN")));
    int i = 0;
    for (std::size_t h = 0; h < m_handles.size(); ++h) {
        const HandleParams& hs = m_params->handles[h];
        if (hs.kind != HandleKind::Block) continue;
        // Block indexes start at 1, and the names table at 0.
        i = hs.index - 1;
        const bool shown = m_handles[h].visible;
        const QPointF o = m_handles[h].place * 2;
        p.at(g.names[i][0], shown && label ? o + g.label : Off);
        p.at(g.names[i][1], shown ? o + g.number : Off);
        p.at(g.names[i][2], shown && bars ? o + g.bar : Off);
    }
}

void Designer::placeStrips(SheetForm& form)
{
    Placer p(form.report());
    const StripGeometry& g = m_params->strip;
    for (std::size_t h = 0; h < m_handles.size(); ++h) {
        const HandleParams& hs = m_params->handles[h];
        if (hs.kind != HandleKind::Strip) continue;
        const int m = hs.index - 1;
        // CheckSMatriz hides every strip, whatever its handle shows.
        const bool shown = m_handles[h].visible && !option(QStringLiteral("CheckSMatriz"));
        // For a hidden strip, o is Off, so its cells land at Off plus their offsets rather than at
        // Off itself.
        const QPointF o = shown ? QPointF(m_handles[h].place * 2) : Off;
        // Without the grid the strip's numbers print without their frame.
        p.at(g.frames[m], shown && !option(QStringLiteral("CheckSN")) ? o : Off);
        for (int i = 1; i <= 24; ++i)
            p.at(g.cells[m] + QString::number(i), o + QPointF(g.cellLeft + g.cellStep * ((i - 1) % g.perRow),
                                                              g.cellTop + g.rowStep * ((i - 1) / g.perRow)));
    }
}

bool Designer::stubShown() const
{
    // A form whose geometry has no stub never shows one.
    if (!m_params->stub.present) return false;
    switch (m_params->kind) {
    case DesignerKind::Var:
        return !option(QStringLiteral("CheckSN")) && !option(QStringLiteral("CheckSC"));
    case DesignerKind::VarA5:
        return !option(QStringLiteral("CheckCanhoto"));
    default:
        return !option(QStringLiteral("CheckSC"));
    }
}

QRectF Designer::stubArea() const
{
    const StubGeometry& g = m_params->stub;
    if (!g.present) return QRectF();
    // The area starts at the highest stub element, with the card number counted only when the form
    // has one (x not negative), and runs the band's full width to its bottom.
    double top = std::min({g.cut.y(), g.nome.y(), g.endereco.y(), g.fone.y()});
    if (g.cartela.x() >= 0) top = std::min(top, g.cartela.y());
    return QRectF(0, top, m_params->band.width(), m_params->band.height() - top);
}

void Designer::placeStub(SheetForm& form)
{
    const StubGeometry& g = m_params->stub;
    if (!g.present) return;
    Placer p(form.report());
    const bool shown = stubShown();
    auto put = [&](const QString& name, QPointF at) { p.at(name, shown ? at : Off); };
    put(QStringLiteral("LabelNome"), g.nome);
    put(QStringLiteral("LabelEnd"), g.endereco);
    put(QStringLiteral("LabelFone"), g.fone);
    put(QStringLiteral("Shape"), g.cut);
    // A negative x marks a stub without a card number.
    if (g.cartela.x() >= 0) {
        put(QStringLiteral("LabelCar"), g.cartela);
        put(QStringLiteral("NumCar"), g.numero);
    }
    // The outline is hidden or shown rather than moved.
    if (report::Element* o = p[QStringLiteral("Contorno")]) o->visible = shown;
}

void Designer::placeNumbers(SheetForm& form)
{
    Placer p(form.report());
    // CheckSBorda only removes the cell border's pen; the fill is always fundo.
    const bool border = !option(QStringLiteral("CheckSBorda"));
    for (std::size_t h = 0; h < m_handles.size(); ++h) {
        const HandleParams& hs = m_params->handles[h];
        if (hs.kind != HandleKind::Number) continue;
        const QPointF o = m_handles[h].place * 2;
        // Number and border share the handle's place, so the border sits behind the number.
        p.at(QStringLiteral("C1%1").arg(hs.index), o);
        p.at(QStringLiteral("Borda%1").arg(hs.index), o);
        if (report::Element* b = p[QStringLiteral("Borda%1").arg(hs.index)]) {
            b->brush = fundo;
            b->pen = border ? QPen(Qt::black, 1) : QPen(Qt::NoPen);
        }
    }
}

SheetForm& Designer::form() const
{
    // The form is looked up from the emission on every call.
    return m_emissao->useForm(m_params->form);
}

void Designer::place()
{
    SheetForm& form = this->form();
    report::Report& r = form.report();
    if (m_params->kind == DesignerKind::VarA5)
        fitInsideBorder(r, paperA4 ? report::PageSetup::a4Landscape() : report::PageSetup::a5Portrait(),
                        paperA4 ? 2 : 1, m_params->band);
    placeBlocks(form);
    // TFormDVar's form has only blocks and numbers; strips, stub and boards are never placed for
    // it.
    if (m_params->kind == DesignerKind::DVar) {
        placeNumbers(form);
        return;
    }
    placeStrips(form);
    placeStub(form);
    placeBoards(form);
}

bool Designer::ButtonOKClick(Sender sender, const Asker& ask)
{
    // Placed first, so the preview or print shows the handles and options as they stand now.
    place();
    SheetForm& form = this->form();
    report::Report& r = form.report();
    bool printed = false;
    m_emissao->withCards(form, [&] {
        switch (sender) {
        case Sender::Visualiza:
            report::previewer().preview(r, 1);
            break;
        case Sender::ProcedeEmissao:
            report::previewer().preview(r, 0);
            break;
        case Sender::Emite:
            printed = imprimeRelatorio(r, ask);
            break;
        }
    });
    // Appended, not reset, so the outcome keeps earlier messages alongside this run's log.
    m_outcome.append(m_emissao->takeRunLog());
    return printed;
}

} // namespace emission
