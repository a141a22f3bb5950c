#pragma once

#include "app/Outcome.h"
#include "emission/PictureCache.h"
#include "emission/SheetForm.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace app
{
class SettingsRecord;
}
namespace cards
{
class CardTable;
}
namespace store
{
class WorkFile;
}
namespace emission
{

struct SheetModel;

// The state of the emissions one owner runs (the emission panel of a main window, a verb of the
// command-line tool, a test): the report forms as their last emission left them, the cards
// dataset while an emission or a designer uses it, the pictures the sheets print, and who takes
// over the models that do not print at once. Whoever runs emissions makes one and passes it on.
class Emissao
{
public:
    // Emissions on the cards of the table, their files in the program folder.
    Emissao(const QString& folder, const cards::CardTable& cards, app::SettingsRecord& settings);
    ~Emissao(); // the cards dataset is closed; its file stays
    Emissao(const Emissao&) = delete;
    Emissao& operator=(const Emissao&) = delete;

    // The forms: useForm creates one on first use (with the column letters and the centre
    // picture at once, and its model's filling of the records) and returns the same afterwards.
    SheetForm* existingForm(const QString& name) const;
    SheetForm& useForm(const QString& name);
    // Every form that exists, in creation order.
    std::vector<SheetForm*> existingForms() const;

    const QString& folder() const { return m_folder; }
    const cards::CardTable& cards() const { return m_cards; }
    // The settings record the sheets take their letters, captions, colours and pictures from.
    app::SettingsRecord& settings() const { return m_settings; }

    // The cards dataset TableCart ("Cartelas.cds") while an emission or a designer uses it.
    store::WorkFile* tableCart() const { return m_tableCart.get(); }
    // A new dataset of cards first..last in the program folder: the previous one goes with its
    // file, and the pictures of the previous emission are forgotten. False with the reason.
    bool openTableCart(int first, int last, QString* error);
    void closeTableCart(bool removeFile);
    // Runs fn while the form's report walks the cards dataset, each record filling the form as
    // the form's model says. False (fn not run) when no emission is in progress.
    bool withCards(SheetForm& form, const std::function<void()>& fn);

    // What the log of print runs could not keep: each run of the cards to a printer or a file
    // (complete or cancelled) is a row of "Emissoes.cds", and a row that could not be written is
    // a message here, taken by whoever shows the emission's messages.
    app::Outcome takeRunLog();
    // Each run of the report to a printer or a file, while fn lasts, is a row of the log of print
    // runs (the cards of the dataset, the model's name): for the forms that print the dataset
    // without withCards (the company cards).
    void logRuns(report::Report& report, const std::function<void()>& fn);

    PictureCache& pictures() { return m_pictures; }

    // The hand-over of the designer models and of company bingo (set by the windows or the verb
    // that take them over; nothing happens without one).
    using HandOver = std::function<void(const SheetModel& model, int boards)>;
    void setDesignerHandOver(HandOver h) { m_designerHandOver = std::move(h); }
    void setCompanyHandOver(HandOver h) { m_companyHandOver = std::move(h); }
    void handToDesigner(const SheetModel& model, int boards) const;
    void handToCompany(const SheetModel& model) const;

private:
    QString cartelasPath() const;

    QString m_folder;
    const cards::CardTable& m_cards;
    app::SettingsRecord& m_settings;
    PictureCache m_pictures; // before the forms: their fillings read through it
    std::vector<std::unique_ptr<SheetForm>> m_forms;
    std::unique_ptr<store::WorkFile> m_tableCart;
    int m_first = 0, m_last = 0; // the cards of the dataset
    app::Outcome m_runLog;
    HandOver m_designerHandOver;
    HandOver m_companyHandOver;
};

} // namespace emission
