#!/usr/bin/env python3
"""Writes race.html, the web edition in one file, from the same sources as the desktop, each
read by the desktop build's own reader: the window description resources/unit1.form (places,
sizes, captions, column widths, tab order) as the form compiler's JSON, resources/strings.txt
(the buttons' captions) as the string table generator's JSON, the XPM glyphs and icon as the
window's XPM reader gives them (tools/icon_converter), resources/problem.jpg decoded by
libjpeg's djpeg as the desktop decodes it, resources/task_text.txt (the picture's
description), and the page's own files in web/page with the emscripten module of the core.
Each ES module goes into the page's import map as a data: URL, so the modules stay modules and
the page opens from disk; the core's WebAssembly is a data block, #CoreWasm, its gzip in
base64, that race/core_wasm.js unpacks and compiles while the other modules load. The start
guard, start_guard.js, is a classic script in the head, which runs before the window is
parsed; the import map and the module scripts come after the window, whose markup so is parsed
and shown first. The first frame waits for the window's markup whole (a render-blocking link
that expects #ErrorBox, which follows #Form1), so that a parser that yields midway never shows
a window whose later parts then push the earlier ones down. The page's Content-Security-Policy
allows exactly these: its inline scripts and styles by their hashes, data: modules, pictures,
the wasm's fetch and the decimal mark's worker, and the compilation of WebAssembly.

The page it writes, as its scripts and the web tests (tests/web) read it:
- #Form1, a <main> at the view's top-left, holds every component as an element whose id is
  its name, placed absolutely at the description's Left, Top, Width and Height in CSS pixels
  (box-sizing border-box; a label's text may run past its box, as on the desktop).
  #Label1, #Label4, #Label5 are <div class="TLabel">; #Edit1 an <input inputmode="decimal"> labelled by the label
  whose FocusControl names it; #BitBtn1..3 <button class="TBitBtn"> with a glyph <img> and a
  caption <span> ("<u>R</u>etry"), data-accelerator and aria-keyshortcuts, data-default on the
  default button; the class "enter" marks the button that Enter presses, "active" the focused
  one. #Image1 (role img, named by Label5, described by #Image1Description, which only a
  narrow touch screen shows) holds the picture as two <img>: a gray layer and, above it, the
  few other pixels opaque in an RGBA layer, together exactly djpeg's decode.
- #StringGrid1 (role grid, named by Label4) has one role row a row and cells
  #StringGrid1-<col>-<row> with data-col and data-row, role columnheader (class "fixed") or
  gridcell (class "result", aria-selected); aria-activedescendant names the current cell;
  "current" and "selected" mark the result cells, "active" the grid while it has the focus.
  A cell's box is its column's width by the row height, with its grid lines as a right and a
  bottom border.
  The grid holds from the start the texts, current cell and selection that the core leaves
  when the window is created, the first control in the tab order has autofocus and the button
  that Enter then presses is marked: the window is shown as it starts before the scripts have
  loaded the core.
- #ErrorBox, a <dialog role="alertdialog"> opened modally: the title in #ErrorBoxCaption, the
  message with its full stop in #ErrorBoxText, the focus on #ErrorBoxOK.
- #Ended (role status) says that the calculator has ended, where the browser keeps the tab
  open after Close; #Form1 is then hidden and inert.
- document.documentElement.dataset.ready is "true" once the core is loaded, the header row
  written and the caret in #Edit1; document.title is the desktop's title rule applied to the
  page's path.

Beside race.html, site_copy.py writes the same page as index.html of a folder for a static
host, with a web app manifest, the icon's sizes and a service worker that keeps the page
(web/site).
"""
import argparse
import base64
import gzip
import hashlib
import html
import json
import re
import subprocess
import sys
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from compact_source import compact_script, compact_style  # noqa: E402
import form_file  # noqa: E402
import images  # noqa: E402
import site_copy  # noqa: E402

# What a button's Kind brings, as the desktop's TBitBtn has it: the string of its caption and
# its glyph; bkOK is the default button.
KINDS = {
    'bkOK': (65388, 'bbok.pam', True),
    'bkRetry': (65363, 'bbretry.pam', False),
    'bkClose': (65361, 'bbclose.pam', False),
}
OK_CAPTION = 65388
DEFAULT_ROW_HEIGHT = 24
GRID_LINE_WIDTH = 1
GRID_EDGE = 2  # the sunken edge of BorderStyle bsSingle
# By the core's names of a cell's state, as initial_grid.mjs reads them from it.
CELL_STATE_CLASS = {'kPlain': '', 'kSelected': ' selected', 'kCurrent': ' current'}


def read_strings(path):
    """The string table's texts by id, as tools/generate_string_table.cmake writes them."""
    return {int(number): text
            for number, text in json.loads(Path(path).read_text(encoding='utf-8')).items()}


def data_url(mime, data):
    return f'data:{mime};base64,{base64.b64encode(data).decode("ascii")}'


def module_url(text):
    # Only what a URL would otherwise drop or misread: "%", "#" and the line breaks.
    return 'data:text/javascript,' + urllib.parse.quote(text, safe=''.join(
        chr(c) for c in range(0x20, 0x7F) if chr(c) not in '%#'))


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def content_security_policy(page, site=False):
    """Nothing but what `page` itself holds: its inline scripts (the start guard, the import
    map, the module scripts; not the #CoreWasm data block, which never runs), its style
    sheet and style attributes by their hashes, and data: for the modules, the pictures, the
    fetch that hands the wasm to the compiler and the decimal mark's worker. The site copy
    also loads its manifest, the manifest's icons and its service worker from its own folder,
    and lets a fetch of its own host through, where a crawler's check reads robots.txt."""
    scripts = re.findall(r'<script(?: type="(?:module|importmap)")?>(.*?)</script>', page, re.S)
    sheets = re.findall(r'<style>(.*?)</style>', page, re.S)
    attributes = sorted({html.unescape(s) for s in re.findall(r' style="([^"]*)"', page)})
    script_src = ' '.join(source_hash(s) for s in scripts)
    style_src = ' '.join(source_hash(s) for s in sheets + attributes)
    own = "'self' " if site else ''
    policy = (f"default-src 'none'; script-src {script_src} data: 'wasm-unsafe-eval'; "
              f"style-src 'unsafe-hashes' {style_src}; img-src {own}data:; "
              f"connect-src {own}data:; base-uri 'none'; form-action 'none'")
    # The decimal mark's worker is a data: script, as script-src already lets in; the site
    # copy names its workers, its service worker among them.
    return policy + ("; worker-src 'self' data:; manifest-src 'self'" if site else '')


def with_policy(page, site=False):
    return page.replace('@CSP@', html.escape(content_security_policy(page, site), quote=False), 1)


def box_style(props):
    return (f'left:{props["Left"]}px;top:{props["Top"]}px;'
            f'width:{props["Width"]}px;height:{props["Height"]}px')


def caption_html(caption):
    """"&Retry" shows Retry with the R underlined; "&&" is a plain "&"."""
    out, i = [], 0
    while i < len(caption):
        c = caption[i]
        if c == '&' and i + 1 < len(caption):
            nxt = caption[i + 1]
            out.append('&amp;' if nxt == '&' else f'<u>{html.escape(nxt)}</u>')
            i += 2
        else:
            out.append(html.escape(c))
            i += 1
    return ''.join(out)


def accelerator(caption):
    m = re.search(r'(?<!&)&([^&])', caption)
    return m[1].lower() if m else ''


class Page:
    def __init__(self, args):
        self.resources = Path(args.resources)
        self.bitmaps = Path(args.bitmaps)
        self.strings = read_strings(args.strings)
        self.form = form_file.read_form(args.form)
        self.djpeg = args.djpeg
        self.node = args.node
        self.core = (args.core, args.core_wasm)
        self.first_control = self.tab_order()[0]
        self.first_is_button = any(c.name == self.first_control and c.class_name == 'TBitBtn'
                                   for c in self.form.children)
        # Label's FocusControl names the control that the label names.
        self.labelled_by = {c.properties['FocusControl']: c.name for c in self.form.children
                            if 'FocusControl' in c.properties}

    def bitmap(self, name):
        w, h, rows = images.read_pam((self.bitmaps / name).read_bytes())
        return data_url('image/png', images.png(w, h, rows, images.RGBA)), h

    def icon(self):
        return self.bitmap('mainicon.pam')[0]

    def picture(self, name):
        # The desktop's decoder settings: the float inverse DCT; block smoothing and fancy
        # upsampling are djpeg's defaults.
        ppm = subprocess.run([self.djpeg, '-dct', 'float', '-ppm', str(self.resources / name)],
                             check=True, capture_output=True).stdout
        w, h, rows = images.read_ppm(ppm)
        gray, overlay = images.split_gray(rows)
        return w, h, [data_url('image/png', images.png(w, h, gray, images.GRAY)),
                      data_url('image/png', images.png(w, h, overlay, images.RGBA))]

    def autofocus(self, name):
        # The caret is in the first control from the first frame, before the scripts run.
        return ' autofocus' if name == self.first_control else ''

    def initial_grid(self, columns, rows):
        script = Path(__file__).resolve().parent / 'initial_grid.mjs'
        # node's own errors go to the build's log.
        said = subprocess.run([self.node, str(script), *self.core, str(columns), str(rows)],
                              check=True, stdout=subprocess.PIPE, text=True).stdout
        return json.loads(said)

    def named_by(self, name):
        label = self.labelled_by.get(name)
        return f' aria-labelledby="{label}"' if label else ''

    def label(self, c):
        return (f'<div id="{c.name}" class="TLabel" style="{box_style(c.properties)}">'
                f'{html.escape(c.properties.get("Caption", ""))}</div>')

    def edit(self, c):
        return (f'<input id="{c.name}" class="TEdit" style="{box_style(c.properties)}" '
                f'type="text" inputmode="decimal" autocomplete="off" spellcheck="false"'
                f'{self.named_by(c.name)}'
                f'{self.autofocus(c.name)}>')

    def image(self, c):
        picture = c.properties['Picture.Data']
        if picture['class_name'] != 'TJPEGImage':
            raise ValueError(f'{c.name}: the page shows a TJPEGImage only')
        w, h, layers = self.picture(picture['file'])
        images_html = ''.join(f'<img src="{url}" width="{w}" height="{h}" alt="">'
                              for url in layers)
        return (f'<div id="{c.name}" class="TImage" style="{box_style(c.properties)}" '
                f'role="img"{self.named_by(c.name)} aria-describedby="{c.name}Description">'
                f'{images_html}</div>')

    def bit_btn(self, c):
        string, bitmap, is_default = KINDS[c.properties['Kind']]
        caption = c.properties.get('Caption', self.strings[string])
        letter = accelerator(caption)
        keys = f' aria-keyshortcuts="Alt+{letter.upper()}" data-accelerator="{letter}"' \
            if letter else ''
        default = ' data-default=""' if is_default else ''
        # The button Enter presses while the first control has the focus.
        enter = ' enter' if c.name == self.first_control or (
            is_default and not self.first_is_button) else ''
        glyph, glyph_height = self.bitmap(bitmap)
        # Centred as the desktop centres them, an odd pixel left over going below.
        height = c.properties['Height']
        glyph_top = (height - glyph_height) // 2
        caption_top = (height - self.form.properties['TextHeight']) // 2
        return (f'<button id="{c.name}" class="TBitBtn{enter}" style="{box_style(c.properties)}" '
                f'type="button" lang="en" data-kind="{c.properties["Kind"]}"{default}{keys}'
                f'{self.autofocus(c.name)}>'
                f'<img src="{glyph}" alt="" style="margin-top:{glyph_top}px">'
                f'<span style="margin-top:{caption_top}px">{caption_html(caption)}</span>'
                f'</button>')

    def string_grid(self, c):
        p = c.properties
        columns, rows = p['ColCount'], p['RowCount']
        fixed_columns, fixed_rows = p.get('FixedCols', 1), p.get('FixedRows', 1)
        widths = p.get('ColWidths', [])
        height = p.get('DefaultRowHeight', DEFAULT_ROW_HEIGHT)
        line = p.get('GridLineWidth', GRID_LINE_WIDTH)
        grid = self.initial_grid(columns, rows)
        current = '{}-{}-{}'.format(c.name, *grid['current'])
        out = [f'<div id="{c.name}" class="TStringGrid" style="{box_style(p)}" role="grid" '
               f'tabindex="0" aria-readonly="true" aria-multiselectable="true" '
               f'aria-rowcount="{rows}" aria-colcount="{columns}"{self.named_by(c.name)}'
               f'{self.autofocus(c.name)} aria-activedescendant="{current}">']
        for r in range(rows):
            top = GRID_EDGE + r * (height + line)
            out.append(f'<div role="row" aria-rowindex="{r + 1}" style="top:{top}px">')
            left = GRID_EDGE
            for col in range(columns):
                fixed = r < fixed_rows or col < fixed_columns
                role = 'columnheader' if r < fixed_rows else 'gridcell'
                state = grid['states'][r][col]
                kind = 'fixed' if fixed else 'result' + CELL_STATE_CLASS[state]
                selected = '' if fixed else f' aria-selected="{str(state != "kPlain").lower()}"'
                out.append(f'<div id="{c.name}-{col}-{r}" class="{kind}" role="{role}" '
                           f'data-col="{col}" data-row="{r}"{selected} '
                           f'style="left:{left}px;width:{widths[col]}px;height:{height}px">'
                           f'{html.escape(grid["texts"][r][col])}</div>')
                left += widths[col] + line
            out.append('</div>')
        out.append('</div>')
        return ''.join(out)

    def components(self):
        makers = {'TLabel': self.label, 'TEdit': self.edit, 'TImage': self.image,
                  'TBitBtn': self.bit_btn, 'TStringGrid': self.string_grid}
        return '\n'.join(makers[c.class_name](c) for c in self.form.children)

    def tab_order(self):
        controls = [c for c in self.form.children if 'TabOrder' in c.properties]
        return [c.name for c in sorted(controls, key=lambda c: c.properties['TabOrder'])]

    def form_module(self):
        """The window's facts that the scripts need, as a module of their own: the tab order
        as each control's neighbours, wrapping around at both ends."""
        order = self.tab_order()
        following = dict(zip(order, order[1:] + order[:1]))
        preceding = {after: before for before, after in following.items()}
        return ('// Generated by tools/web_page/make_page.py from resources/unit1.form.\n'
                f'export const kFirstControl = {json.dumps(order[0])};\n'
                f'export const kNextControl = {json.dumps(following)};\n'
                f'export const kPreviousControl = {json.dumps(preceding)};\n')

    def task_text(self):
        text = (self.resources / 'task_text.txt').read_text(encoding='utf-8')
        return ' '.join(text.replace('*', '').split())


def import_map(modules):
    text = json.dumps({'imports': {name: module_url(text) for name, text in modules.items()}})
    return text.replace('</', '<\\/')


def packed_wasm(wasm):
    """The core's WebAssembly as the page carries it: its gzip, in base64, about half the
    size. No time stamp, so that the same build gives the same page."""
    return base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0)).decode('ascii')


def page_colours(style):
    """The colours the browser shows around the page, as race.css names them: the theme, an
    installed app's caption bar, is the classic active caption; the background the window's."""
    def colour(name):
        return re.search(rf'--{name}:\s*(#[0-9a-f]{{6}});', style)[1]
    return {'theme': colour('clActiveCaption'), 'background': colour('cl3DLight')}


def fill(template, values):
    return re.sub(r'@(\w+)@', lambda m: values[m[1]], template)


def ascii_markup(page):
    """The page in ASCII alone, each other character of its markup as a character reference:
    the browser decodes a page of ASCII several times faster, and the start's last task after
    the first frame decodes the page's tail. A script or style sheet keeps its text, which must
    be ASCII already (the modules are, as URLs)."""
    def escaped(match):
        return match[1] or f'&#{ord(match[2])};'
    page = re.sub(r'(<(?:script|style)\b.*?</(?:script|style)>)|([^\x00-\x7f])', escaped, page,
                  flags=re.S)
    if not page.isascii():
        raise ValueError('a script or style sheet of the page is not ASCII')
    return page


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--resources', required=True, help='the picture and its description')
    parser.add_argument('--form', required=True, help="the form compiler's JSON of unit1.form")
    parser.add_argument('--strings', required=True, help="the string table's JSON")
    parser.add_argument('--bitmaps', required=True, help="the icon and glyphs' PAM files")
    parser.add_argument('--page', required=True, help='web/page: the template, style, modules')
    parser.add_argument('--core', required=True, help="emscripten's module of the core")
    parser.add_argument('--core-wasm', required=True, help="the core's WebAssembly")
    parser.add_argument('--djpeg', default='djpeg')
    parser.add_argument('--node', default='node', help='runs the core for the initial cells')
    parser.add_argument('--output', required=True)
    parser.add_argument('--site', required=True, help='the folder of the site copy')
    parser.add_argument('--site-sources', required=True,
                        help='web/site: the service worker and its registration')
    parser.add_argument('--desktop-entry', required=True,
                        help="the site's name and the pages' description")
    parser.add_argument('--site-icons', nargs='+', required=True,
                        help="the site's icons as PAM files, each a size of the icon")
    args = parser.parse_args()

    page = Page(args)
    source = Path(args.page)
    guard = source / 'start_guard.js'
    modules = {f'race/{m.name}': compact_script(m.read_text(encoding='utf-8'))
               for m in sorted(source.glob('*.js')) if m != guard}
    modules['race/form.js'] = page.form_module()
    modules['race/core_module.js'] = compact_script(Path(args.core).read_text(encoding='utf-8'))
    style = (source / 'race.css').read_text(encoding='utf-8')
    colours = page_colours(style)
    # In the page's own language.
    description = site_copy.desktop_entry(args.desktop_entry)['Comment[ru]']
    values = {
        'STYLE': compact_style(style),
        'DESCRIPTION': html.escape(description),
        'THEME_COLOR': colours['theme'],
        'IMPORT_MAP': import_map(modules),
        'SITE_HEAD': '',
        'SITE_MODULES': '',
        'ICON': page.icon(),
        'COMPONENTS': page.components(),
        'TASK_TEXT': html.escape(page.task_text()),
        'OK': html.escape(page.strings[OK_CAPTION]),
        'CORE_WASM': packed_wasm(Path(args.core_wasm).read_bytes()),
        'START_GUARD': compact_script(guard.read_text(encoding='utf-8')),
        'CSP': '@CSP@',  # made from the page once everything else is in it
    }
    template = (source / 'race.html').read_text(encoding='utf-8')
    Path(args.output).write_text(with_policy(ascii_markup(fill(template, values))),
                                 encoding='utf-8')

    # index.html: the same page, with the manifest and the worker's registration.
    sources = Path(args.site_sources)
    modules.update({name: compact_script(text)
                    for name, text in site_copy.modules(sources).items()})
    values.update(IMPORT_MAP=import_map(modules), SITE_HEAD=site_copy.HEAD,
                  SITE_MODULES=site_copy.MODULES)
    site_copy.write(args.site, with_policy(ascii_markup(fill(template, values)), site=True),
                    args.desktop_entry, args.site_icons, page.bitmaps / 'mainicon.pam', colours,
                    sources / site_copy.WORKER)


if __name__ == '__main__':
    main()
