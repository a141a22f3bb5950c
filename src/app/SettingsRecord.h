#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace store
{
class WorkFile;
}

namespace app
{

// The settings record: the single record of "premios.cds" (TablePre), open for the whole run.
// Reads come from memory; every change is written to the file in one transaction before the
// call returns, so nothing the operator set is lost to a crash.
class SettingsRecord
{
public:
    static SettingsRecord& instance();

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

private:
    SettingsRecord();
    ~SettingsRecord();
    QString key(const QString& field) const;

    QVariantMap m_values;
    std::unique_ptr<store::WorkFile> m_file;
};

// AplicaLetras: every window and sheet form that shows column letters registers a target; a
// call copies the settings record's five letters to every target that exists. A target goes
// away with its owner. A form created later gets the letters at registration.
using LetterTarget = std::function<void(const QStringList& letters)>;
void registerLetterTarget(QObject* owner, LetterTarget apply);
void AplicaLetras();

} // namespace app
