/*
 * Keeps the settings in a map that starts from the defaults and is overlaid by the file's first
 * record on open; reads come from the map, and writes update the map and then the file. Field
 * names match without regard to case through key(). Windows register callbacks with an owner, so
 * letter and centre picture changes reach them until the owner is destroyed.
 */
#include "app/SettingsRecord.h"

#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <algorithm>

namespace app
{

SettingsRecord::SettingsRecord() : m_values(defaults()) {}
SettingsRecord::~SettingsRecord() = default;

QVariantMap SettingsRecord::defaults()
{
    QVariantMap d;
    // premio1 to premio12 start as null values, so a caption never set reads as an empty string.
    for (int i = 1; i <= 12; ++i)
        d.insert(QStringLiteral("premio%1").arg(i), QVariant());
    d.insert(QStringLiteral("Lb"), QStringLiteral("B"));
    d.insert(QStringLiteral("Li"), QStringLiteral("I"));
    d.insert(QStringLiteral("Ln"), QStringLiteral("N"));
    d.insert(QStringLiteral("Lg"), QStringLiteral("G"));
    d.insert(QStringLiteral("Lo"), QStringLiteral("O"));
    d.insert(QStringLiteral("CorDezena"), 255);
    d.insert(QStringLiteral("CorFundo"), 16777215);
    d.insert(QStringLiteral("NomeMod"), QStringLiteral("1 cartela com 1 a 9 quadros"));
    d.insert(QStringLiteral("NP"), 4);
    d.insert(QStringLiteral("Dezenas"), 25);
    d.insert(QStringLiteral("CApresenta"), QStringLiteral("Apresenta.jpg"));
    d.insert(QStringLiteral("CCuringa"), QStringLiteral("Curinga5.jpg"));
    d.insert(QStringLiteral("CFundo"), QStringLiteral("Nenhum"));
    d.insert(QStringLiteral("ServPainel"), QString());
    d.insert(QStringLiteral("SegPainel"), QString());
    return d;
}

bool SettingsRecord::open(const QString& folder)
{
    // Closing and resetting first means a failed open leaves the defaults in memory and no file,
    // so later setters change memory only.
    close();
    m_values = defaults();
    m_file = store::WorkFile::open(QDir(folder).filePath(QLatin1String(store::schemas::Premios)));
    if (!m_file) return false;
    const store::Record r = m_file->first();
    // A file with no record gets the defaults written as its first one, so file and memory start
    // out alike.
    if (r.isEmpty()) {
        m_file->insertNamed(m_values);
        return true;
    }
    // Columns are matched by position between schema and record; fields the file lacks keep their
    // defaults.
    for (int i = 0; i < int(m_file->schema().size()) && i < r.size(); ++i)
        m_values.insert(key(m_file->schema()[size_t(i)].name), r.at(i));
    return true;
}

void SettingsRecord::close()
{
    m_file.reset();
}

bool SettingsRecord::isOpen() const
{
    return m_file != nullptr;
}

QString SettingsRecord::key(const QString& field) const
{
    // A linear scan returning the spelling already held, so setValue("cordezena", ...) replaces
    // "CorDezena" instead of adding a second entry; an unknown name is kept as given.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.key();
    return field;
}

QVariant SettingsRecord::value(const QString& field) const
{
    return m_values.value(key(field));
}

bool SettingsRecord::setValue(const QString& field, const QVariant& v)
{
    return setValues({{field, v}});
}

bool SettingsRecord::setValues(const QVariantMap& values)
{
    const store::Schema schema = store::schemas::premios();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = store::fieldIndex(schema, it.key());
        // Memory is updated first, normalised by the premios schema when the field is known, so it
        // holds the new values even with no file or a failed write.
        m_values.insert(key(it.key()), i >= 0 ? schema[size_t(i)].normalise(it.value()) : it.value());
    }
    if (!m_file) return false;
    store::Transaction t(*m_file);
    // False when the transaction cannot start, the update fails or the commit fails.
    return t.ok() && m_file->updateAll(values) && t.commit();
}

QStringList SettingsRecord::letters() const
{
    return {text(QStringLiteral("Lb")), text(QStringLiteral("Li")), text(QStringLiteral("Ln")),
            text(QStringLiteral("Lg")), text(QStringLiteral("Lo"))};
}

QString SettingsRecord::premio(int i) const
{
    return text(QStringLiteral("premio%1").arg(i));
}

int SettingsRecord::corDezena() const
{
    return integer(QStringLiteral("CorDezena"));
}

bool SettingsRecord::setCorDezena(int colour)
{
    return setValue(QStringLiteral("CorDezena"), colour);
}

int SettingsRecord::corFundo() const
{
    return integer(QStringLiteral("CorFundo"));
}

bool SettingsRecord::setCorFundo(int colour)
{
    return setValue(QStringLiteral("CorFundo"), colour);
}

QString SettingsRecord::nomeMod() const
{
    return text(QStringLiteral("NomeMod"));
}

std::optional<int> SettingsRecord::np() const
{
    const QVariant v = value(QStringLiteral("NP"));
    // A null NP, as stored by setNomeModNP without a count, reads as an empty optional rather than
    // 0.
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

bool SettingsRecord::setNomeMod(const QString& model)
{
    return setValue(QStringLiteral("NomeMod"), model);
}

bool SettingsRecord::setNomeModNP(const QString& model, std::optional<int> np)
{
    return setValues(
        {{QStringLiteral("NomeMod"), model}, {QStringLiteral("NP"), np ? QVariant(*np) : QVariant()}});
}

QString SettingsRecord::cApresenta() const
{
    return text(QStringLiteral("CApresenta"));
}

bool SettingsRecord::setCApresenta(const QString& file)
{
    return setValue(QStringLiteral("CApresenta"), file);
}

QString SettingsRecord::cCuringa() const
{
    return text(QStringLiteral("CCuringa"));
}

bool SettingsRecord::setCCuringa(const QString& file)
{
    return setValue(QStringLiteral("CCuringa"), file);
}

QString SettingsRecord::cFundo() const
{
    return text(QStringLiteral("CFundo"));
}

bool SettingsRecord::setCFundo(const QString& file)
{
    return setValue(QStringLiteral("CFundo"), file);
}

namespace
{
// Targets whose owner has gone are dropped before the others are called.
template <typename List, typename Value> void applyToLiving(List& targets, const Value& value)
{
    // A QPointer turns null when its owner is destroyed, so such targets are removed before
    // anything is called; the rest are called in registration order.
    std::erase_if(targets, [](const auto& x) { return x.owner.isNull(); });
    for (const auto& x : targets)
        x.apply(value);
}
} // namespace

void SettingsRecord::registerLetterTarget(QObject* owner, LetterTarget apply)
{
    // The new target gets the current letters at once, before it joins the list.
    apply(letters());
    m_letterTargets.push_back({owner, std::move(apply)});
}

void SettingsRecord::AplicaLetras()
{
    applyToLiving(m_letterTargets, letters());
}

void SettingsRecord::registerCuringaTarget(QObject* owner, CuringaTarget apply)
{
    // No picture is sent at registration: the target first gets one at the next aplicaCuringa.
    m_curingaTargets.push_back({owner, std::move(apply)});
}

void SettingsRecord::aplicaCuringa(const QImage& picture)
{
    applyToLiving(m_curingaTargets, picture);
}

} // namespace app
