/*
 * Keeps one custom pattern in a work file: a name in "Tipo" and 24 flags "N1".."N24", decoded in a
 * single place by `padraoDoRegistro`. `le` reads the stored pattern without keeping the file.
 * `open` creates the file with a default record when it is missing, reopens it and lets `load`
 * fill `m_padrao`. `load` adds a default record to an empty file and gives a blank name the
 * default. `grava` updates memory first and then rewrites the file in one transaction, so the
 * pattern in memory changes even when the write fails.
 */
#include "draw/TiposPer.h"

#include "draw/ArquivosSorteio.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>

namespace draw
{

namespace
{
QString defaultName()
{
    return QStringLiteral("Personalizado");
}
QString flagName(int k)
{
    return QStringLiteral("N%1").arg(k);
}

// The pattern of a record of the file: the one place that knows its fields.
PadraoPersonalizado padraoDoRegistro(const store::WorkFile& f, const store::Record& r)
{
    PadraoPersonalizado p;
    const int ti = f.fieldIndex(QStringLiteral("Tipo"));
    p.nome = ti >= 0 ? r.value(ti).toString() : QString();
    // A flag column missing from the file reads as an unmarked cell, and a missing "Tipo" as an
    // empty name.
    for (int k = 1; k <= 24; ++k) {
        const int i = f.fieldIndex(flagName(k));
        p.celulas[size_t(k - 1)] = i >= 0 && r.value(i).toBool();
    }
    return p;
}
} // namespace

TiposPer::TiposPer() = default;
TiposPer::~TiposPer() = default;

std::optional<PadraoPersonalizado> TiposPer::le(const QString& folder)
{
    const QString path = arquivoNaPasta(folder, store::schemas::TiposPer);
    if (!QFileInfo::exists(path)) return std::nullopt;
    auto f = store::WorkFile::open(path);
    if (!f) return std::nullopt;
    const store::Record r = f->first();
    // A file without any record yields nullopt rather than an empty pattern.
    if (r.isEmpty()) return std::nullopt;
    return padraoDoRegistro(*f, r);
}

bool TiposPer::open(const QString& folder)
{
    // The pattern and error are reset first, so a failed open leaves the default pattern, no file
    // and the reason in `m_error`.
    close();
    m_padrao = PadraoPersonalizado{};
    m_error.clear();
    const QString path = QDir(folder).filePath(QLatin1String(store::schemas::TiposPer));
    if (!QFileInfo::exists(path)) {
        auto created = store::WorkFile::create(path, store::schemas::tiposPer(), &m_error);
        if (!created) return false;
        QVariantMap rec{{QStringLiteral("Tipo"), defaultName()}};
        for (int k = 1; k <= 24; ++k)
            rec.insert(flagName(k), false);
        store::Transaction t(*created);
        if (!t.ok() || !created->insertNamed(rec) || !t.commit()) {
            m_error = created->lastError();
            return false;
        }
    }
    // After creating the file it is opened again, and this handle is the one kept for the run.
    m_file = store::WorkFile::open(path, &m_error);
    if (!m_file) return false;
    if (!load()) return false;
    emit changed();
    return true;
}

bool TiposPer::load()
{
    store::Record r = m_file->first();
    if (r.isEmpty()) { // a file without its record gets the default one
        QVariantMap rec{{QStringLiteral("Tipo"), defaultName()}};
        for (int k = 1; k <= 24; ++k)
            rec.insert(flagName(k), false);
        store::Transaction t(*m_file);
        if (!t.ok() || !m_file->insertNamed(rec) || !t.commit()) {
            m_error = m_file->lastError();
            return false;
        }
        // Read back so the pattern comes from the stored record rather than the map.
        r = m_file->first();
    }
    m_padrao = padraoDoRegistro(*m_file, r);
    // The default name is kept in memory even when writing it fails; that failure only sets
    // `m_error`, and `load` still answers true.
    if (m_padrao.nome.isEmpty()) {
        m_padrao.nome = defaultName();
        store::Transaction t(*m_file);
        if (!t.ok() || !m_file->updateAll({{QStringLiteral("Tipo"), defaultName()}}) || !t.commit())
            m_error = m_file->lastError();
    }
    return true;
}

void TiposPer::close()
{
    m_file.reset();
}

bool TiposPer::grava(const QString& nome, const std::array<bool, 24>& celulas)
{
    m_padrao.nome = store::cutText(nome, 15);
    m_padrao.celulas = celulas;
    bool ok = true;
    // Without an open file only memory changes and `ok` stays true.
    if (m_file) {
        QVariantMap rec{{QStringLiteral("Tipo"), m_padrao.nome}};
        for (int k = 1; k <= 24; ++k)
            rec.insert(flagName(k), celulas[size_t(k - 1)]);
        store::Transaction t(*m_file);
        // `updateAll` rewrites every record, which matches the file's single record.
        ok = t.ok() && m_file->updateAll(rec) && t.commit();
        if (!ok) m_error = m_file->lastError();
    }
    emit changed();
    return ok;
}

} // namespace draw
