#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace emission
{

class SheetForm;
class SheetKind;
class PictureCache;
struct EmissionInput;

// The four tabs of the emission panel.
enum class ModelTab { Alocaveis, Fixos, Multiplas, Outros };

// What the emission request does after building the cards: print the form at once, open the
// model's layout designer, or hand over to the company-bingo panel.
enum class ModelThen { Print, Designer, CompanyPanel };

// One sheet model of the fixed catalogue, known everywhere by its exact name.
struct SheetModel {
    QString name; // exact, a trailing blank included where it has one
    ModelTab tab;
    QString boardsText; // "De 1 a 9"; empty where the model has no choice
    QString form;       // the report form (for "1 cartela com 1 a 3 quadros": TFormCar)
    int cardsPerSheet;  // distinct cards on one printed sheet
    int minBoards, maxBoards;
    int multiple;      // k: start and quantity must respect it; 0 = none
    int prizeCaptions; // prize captions PreparaFolha fills (designer and board models)
    ModelThen then;
    QString designer;       // TFormVar, ... for the designer models
    QString image;          // the picture's objectName and click handler stem (Imagem1a9)
    QString frame;          // the selection frame's objectName (Shape1a9)
    int sheetDivisor;       // quantity / this = sheets, for the 100-sheet warning
    const SheetKind* sheet; // how its sheets are made (see SheetKind)

    // The boards an emission prints from the count typed (0 for an empty box), what the boards
    // box shows afterwards, and the report form for that many boards.
    int boardsFor(int typed) const;
    QString boardsShown(const QString& typed, int boards) const;
    QString formFor(int boards) const;
    // Prepares the form for one emission with that look and binds the form's per-record filling
    // to it (pictures read through the cache).
    void prepare(SheetForm& form, const EmissionInput& look, int boards, PictureCache& pictures) const;
    // Binds the form's per-record filling for an emission with that look.
    void bindRecords(SheetForm& form, const EmissionInput& look, PictureCache& pictures) const;
};

const std::vector<SheetModel>& sheetModels();
// The model with exactly this name, or nullptr.
const SheetModel* findModel(const QString& name);
// The report forms a model prints on (three for "1 cartela com 1 a 3 quadros", one board each
// more; none for the company-bingo panel).
QStringList modelForms(const SheetModel& model);
// Every report form of the catalogue, in catalogue order.
QStringList catalogueForms();
// The model a report form belongs to, or nullptr.
const SheetModel* modelOfForm(const QString& form);
QString tabCaption(ModelTab tab);

// EditQTExit: the quantity typed (blanks trimmed, whole numbers only) makes more than 100
// sheets of the model, which deserves the warning.
bool tooManySheets(const QString& modelName, const QString& quantityText);
QString tooManySheetsMessage();
QString tooManySheetsCaption();

// Model names used by the code that singles them out.
namespace names
{
inline const char* const UmATres = "1 cartela com 1 a 3 quadros";
inline const char* const QuatroASeis = "1 cartela com 4 a 6 quadros em linha";
inline const char* const DezADoze = "1 cartela com 10 a 12 quadros";
inline const char* const Grandes4 = "4 cartelas grandes por folha";
inline const char* const Pequenas4 = "4 cartelas pequenas por folha";
inline const char* const Seis = "6 cartelas por folha";
inline const char* const Doze = "12 cartelas por folha";
inline const char* const Rifa = "Rifa - 5 cartelas por folha";
inline const char* const Dezenas24 = "1 cartela com as 24 dezenas alocáveis";
inline const char* const Empresarial = "Bingo Empresarial";
inline const char* const EmpresarialLogo = "Bingo Empresarial com Logomarca";
} // namespace names

} // namespace emission
