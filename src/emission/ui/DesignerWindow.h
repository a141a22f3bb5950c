#pragma once

#include "emission/Designer.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace emission::ui
{

class DesignerHandle;
class MiniatureSheet;

// What the five designer windows share: the miniature sheet with its handles, the reset
// button, the tick boxes, the buttons that preview and print, and closing, which ends the
// emission and saves the positions. Each designer adds its own boxes in its constructor and
// then calls FormCreate().
class DesignerWindow : public QWidget
{
    Q_OBJECT
public:
    DesignerWindow(DesignerKind kind, Emissao& emissao, QWidget* owner);

    Designer& designer() { return m_designer; }
    DesignerHandle* handleWidget(const QString& name) const;

    // The emission request's hand-over: the first n board handles shown, the window in front.
    void abre(int boards);

    void ButtonRecolClick();
    void ButtonOKClick(Designer::Sender sender);

protected:
    // Loads the positions file and shows the layout (the end of each designer's constructor).
    void FormCreate();
    // The window's own boxes to and from the designer.
    virtual void syncExtras() {}
    virtual void takeExtras() {}
    // Handles, tick boxes and own boxes from the designer.
    void sync();
    QVBoxLayout* extras() const { return m_extras; }
    QPushButton* addButton(const char* name, const QString& caption, Designer::Sender sender);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Designer m_designer;
    MiniatureSheet* m_sheet = nullptr;
    std::map<QString, DesignerHandle*> m_handles;
    std::map<QString, QCheckBox*> m_checks;
    QVBoxLayout* m_extras = nullptr;
    QVBoxLayout* m_buttons = nullptr;
    bool m_syncing = false;
};

} // namespace emission::ui
