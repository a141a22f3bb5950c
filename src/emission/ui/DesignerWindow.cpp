/*
 * Builds a designer window from its Designer's parameters and keeps the two in step. Handle moves
 * flow into the designer's positions through each handle's moved callback. Everything else flows
 * the other way through sync, which places and shows the handles, ticks the boxes, sizes the stub
 * and lets the subclass fill its own boxes. A subclass adds its boxes and buttons and then calls
 * FormCreate, and the buttons and closing first pull the subclass's boxes back with takeExtras.
 */
#include "emission/ui/DesignerWindow.h"

#include "app/ui/MessageBoxes.h"
#include "emission/Emissao.h"
#include "emission/ui/DesignerHandle.h"
#include "emission/ui/MiniatureSheet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace emission::ui
{

DesignerWindow::DesignerWindow(DesignerKind kind, Emissao& emissao, QWidget* owner)
    : QWidget(owner, Qt::Window), m_designer(kind, emissao)
{
    const DesignerParams& s = m_designer.params();
    setObjectName(s.name);
    setWindowTitle(s.caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* instruction = new QLabel(s.instruction, this);
    instruction->setObjectName(QStringLiteral("LabelInstrucao"));
    left->addWidget(instruction);
    // The paper's margin around the card, in designer units (two layout units each).
    const report::Report& form = emissao.useForm(s.form).report();
    // Designer units are half of layout units, so a left margin of 40 at scale 1 becomes 20.
    const int margin = qRound(form.page.margins.left() * form.scale / 2);
    m_sheet = new MiniatureSheet(s.miniature, margin, this);
    left->addWidget(m_sheet, 0, Qt::AlignLeft | Qt::AlignTop);
    left->addStretch(1);
    layout->addLayout(left);
    for (const HandleParams& h : s.handles) {
        auto* w = new DesignerHandle(h, m_sheet->area());
        w->moved = [this](DesignerHandle* moved) {
            // Handles are found by objectName, which is set from the name in the handle
            // parameters.
            if (Designer::Handle* d = m_designer.handle(moved->objectName())) d->place = moved->pos();
        };
        m_handles[h.name] = w;
    }

    auto* column = new QWidget(this);
    column->setMaximumWidth(480);
    auto* right = new QVBoxLayout(column);
    right->setContentsMargins(0, 0, 0, 0);
    auto* recol = new QPushButton(s.resetCaption, this);
    recol->setObjectName(QStringLiteral("ButtonRecol"));
    connect(recol, &QPushButton::clicked, this, [this] { ButtonRecolClick(); });
    right->addWidget(recol);
    for (const OptionParams& o : s.options) {
        auto* c = new QCheckBox(o.caption, this);
        c->setObjectName(o.name);
        connect(c, &QCheckBox::toggled, this, [this, name = o.name](bool on) {
            // sync sets this flag, so the setChecked calls it makes are neither written back to
            // the designer nor re-enter sync.
            if (m_syncing) return;
            m_designer.setOption(name, on);
            sync();
        });
        m_checks[o.name] = c;
        right->addWidget(c);
    }
    m_extras = new QVBoxLayout;
    right->addLayout(m_extras);
    right->addStretch(1);
    m_buttons = new QVBoxLayout;
    right->addLayout(m_buttons);
    layout->addWidget(column, 1);
    layout->addStretch(0);
}

QPushButton* DesignerWindow::addButton(const char* name, const QString& caption, Designer::Sender sender)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setMinimumHeight(30);
    connect(b, &QPushButton::clicked, this, [this, sender] { ButtonOKClick(sender); });
    m_buttons->addWidget(b);
    return b;
}

DesignerHandle* DesignerWindow::handleWidget(const QString& name) const
{
    auto it = m_handles.find(name);
    return it == m_handles.end() ? nullptr : it->second;
}

void DesignerWindow::FormCreate()
{
    m_designer.FormCreate();
    // The outcome of loading is shown before the layout is synced.
    app::showOutcome(m_designer.outcome());
    sync();
}

void DesignerWindow::sync()
{
    m_syncing = true;
    for (int i = 0; i < m_designer.handleCount(); ++i) {
        DesignerHandle* w = m_handles[m_designer.params().handles[std::size_t(i)].name];
        w->move(m_designer.handle(i).place);
        w->setVisible(m_designer.handle(i).visible);
    }
    for (auto& [name, box] : m_checks)
        box->setChecked(m_designer.option(name));
    // The stub's part of the card, in designer units (half the layout units).
    const QRectF stub = m_designer.stubShown() ? m_designer.stubArea() : QRectF();
    // The stub is halved into designer units: a stub at (40,20) of 200 by 100 shows at (20,10) of
    // 100 by 50. A hidden stub gives an empty rect.
    m_sheet->setStub(QRectF(stub.topLeft() / 2, stub.size() / 2).toAlignedRect());
    syncExtras();
    m_syncing = false;
}

void DesignerWindow::abre(int boards)
{
    // The designer decides which handles are visible, and sync then copies that onto the widgets.
    m_designer.showBoards(boards);
    sync();
    show();
    raise();
    activateWindow();
}

void DesignerWindow::ButtonRecolClick()
{
    m_designer.ButtonRecolClick();
    sync();
}

void DesignerWindow::ButtonOKClick(Designer::Sender sender)
{
    // The window's own boxes reach the designer before the emission reads them.
    takeExtras();
    setEnabled(false); // no second emission while the preview or the printer runs
    m_designer.ButtonOKClick(sender, app::askInBox(&defaultAnswer));
    setEnabled(true);
}

void DesignerWindow::closeEvent(QCloseEvent* event)
{
    takeExtras();
    // takeExtras runs first, so FormClose works from the boxes' latest values.
    m_designer.FormClose();
    app::showOutcome(m_designer.outcome());
    QWidget::closeEvent(event);
}

void DesignerWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Calls close() so that closeEvent runs.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace emission::ui
