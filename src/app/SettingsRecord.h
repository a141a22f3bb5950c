#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace store
{
class WorkFile;
}

namespace app
{

using LetterTarget = std::function<void(const QStringList& letters)>;
using CuringaTarget = std::function<void(const QImage& picture)>;

// The settings record: the single record of "premios.cds" (TablePre), open for the whole run.
// Reads come from memory; every change is written to the file in one transaction before the
// call returns, so nothing the operator set is lost to a crash. The session owns it and hands
// it to whatever reads or writes the settings.
class SettingsRecord
{
public:
    SettingsRecord();
    ~SettingsRecord();
    SettingsRecord(const SettingsRecord&) = delete;
    SettingsRecord& operator=(const SettingsRecord&) = delete;

    // The record's default values, by field name.
    static QVariantMap defaults();

    // Opens "premios.cds" of the folder (which the start-up preparation made sure is sound).
    // Without a file, the defaults are held in memory only.
    bool open(const QString& folder);
    void close();
    bool isOpen() const;

    QVariant value(const QString& field) const; // field names without regard to case
    QString text(const QString& field) const { return value(field).toString(); }
    int integer(const QString& field) const { return value(field).toInt(); }
    bool setValue(const QString& field, const QVariant& v);
    bool setValues(const QVariantMap& values);

    // "Lb", "Li", "Ln", "Lg", "Lo": the column letters B, I, N, G, O as set.
    QStringList letters() const;

    // The fields by their names, typed. A setter writes at once, as setValue does.
    QString premio(int i) const; // "premio1".."premio12": the prize captions
    int corDezena() const;       // "CorDezena": the colour of the numbers on the sheets
    bool setCorDezena(int colour);
    int corFundo() const; // "CorFundo": the fill of the sheets' grid
    bool setCorFundo(int colour);
    QString nomeMod() const;       // "NomeMod": the sheet model last chosen
    std::optional<int> np() const; // "NP": its board count, empty when none was typed
    bool setNomeMod(const QString& model);
    bool setNomeModNP(const QString& model, std::optional<int> np); // both in one write
    QString cApresenta() const; // "CApresenta": the presentation picture's file
    bool setCApresenta(const QString& file);
    QString cCuringa() const; // "CCuringa": the centre picture's file
    bool setCCuringa(const QString& file);
    QString cFundo() const; // "CFundo": the background picture's file
    bool setCFundo(const QString& file);

    // AplicaLetras: every window and sheet form that shows column letters registers a target on
    // the record it was given; a call copies the record's five letters to every target that
    // exists. A target goes away with its owner. A form created later gets the letters at
    // registration.
    void registerLetterTarget(QObject* owner, LetterTarget apply);
    void AplicaLetras();

    // The centre picture ("CCuringa") in the same way: every window and form that shows it
    // registers a target on its record; a picture that loaded goes to every target alive.
    void registerCuringaTarget(QObject* owner, CuringaTarget apply);
    void aplicaCuringa(const QImage& picture);

private:
    QString key(const QString& field) const;

    template <typename Apply> struct Target {
        QPointer<QObject> owner;
        Apply apply;
    };

    QVariantMap m_values;
    std::unique_ptr<store::WorkFile> m_file;
    std::vector<Target<LetterTarget>> m_letterTargets;
    std::vector<Target<CuringaTarget>> m_curingaTargets;
};

} // namespace app
