"""Reads an exported workbook with openpyxl, an independent reader, and prints what the browser tests
compare as JSON: per sheet the frozen cell, the filter, the header, the number formats and the values of
the first data row, every date cell, and the sum of each numeric column; and the summary's label/value
pairs. Run with Debian's /usr/bin/python3, which sees python3-openpyxl."""
import datetime
import json
import sys

import openpyxl


def valor(v):
    if isinstance(v, datetime.datetime):
        return {'fecha': v.isoformat()}
    return v


def main(ruta):
    wb = openpyxl.load_workbook(ruta)
    salida = {'hojas': wb.sheetnames, 'creador': wb.properties.creator, 'detalle': {}}
    for ws in wb.worksheets:
        filas = list(ws.iter_rows())
        cab = [c.value for c in filas[0]] if filas else []
        d = {
            'congelada': ws.freeze_panes,
            'filtro': ws.auto_filter.ref,
            'cabecera': cab,
            'cabecera_estilo': [filas[0][0].font.b, filas[0][0].font.color.rgb if filas[0][0].font.color else None,
                                filas[0][0].fill.fgColor.rgb] if filas else [],
            'formatos': [c.number_format for c in filas[1]] if len(filas) > 1 else [],
            'primera': [valor(c.value) for c in filas[1]] if len(filas) > 1 else [],
            'filas': len(filas),
            'fechas': [],
            'sumas': {},
            'valores': [[valor(c.value) for c in f] for f in filas] if ws.title in ('Resumen', 'Summary', 'Resumo') else None,
        }
        for f in filas[1:]:
            for x, c in enumerate(f):
                if isinstance(c.value, datetime.datetime):
                    d['fechas'].append([cab[x], c.value.isoformat(), c.number_format])
        for x, titulo in enumerate(cab):
            nums = [f[x].value for f in filas[1:] if isinstance(f[x].value, (int, float)) and not isinstance(f[x].value, bool)]
            if nums:
                d['sumas'][titulo] = round(sum(nums), 2)
        salida['detalle'][ws.title] = d
    json.dump(salida, sys.stdout, ensure_ascii=False)


main(sys.argv[1])
