#pragma once

#include "report/Report.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace report
{
class Band;
class MemoryDataSource;
} // namespace report

namespace draw
{

// What the two draw reports share: Letter paper, portrait, one column; a group per key with its
// header repeated at the top of every page the group continues on, and a footer counting the
// group's rows; a summary with the balls in the order drawn.
class RelatorioSorteio
{
public:
    virtual ~RelatorioSorteio();
    report::Report& report() { return *m_report; }
    // The page count, laid out without painting (for checks and the preview's page counter).
    int paginas();

protected:
    // name: the form's name (TFormPar); title: what the operator reads on the preview window,
    // the print job and the PDF file.
    RelatorioSorteio(const QString& name, const QString& title, const QString& groupField);
    // The group header's caption and column titles; x positions of the columns.
    struct Coluna {
        QString titulo;
        QString campo;
        double x;
        double largura;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    void montaGrupo(const std::vector<Coluna>& colunas);
    report::Band& montaResumo();
    void defineOrdem(const QString& ordem);
    report::Band* titulo() const { return m_titulo; }
    double largura() const;

    std::unique_ptr<report::Report> m_report;
    std::unique_ptr<report::MemoryDataSource> m_dados;

private:
    QString m_campoGrupo;
    report::Band* m_titulo = nullptr;
    int m_contagem = 0;
    bool m_emGrupo = false;
    bool m_cabecalhoPendente = false;
};

} // namespace draw
