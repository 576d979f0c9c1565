"""The site copy of the page, for any static host: a folder with the page as index.html, a web
app manifest with the program's icon at whole multiples of its XPM's size and as a maskable
icon, the service worker that keeps them, so that the page opens with no network after the
first visit and the browser offers to install it, and a robots.txt that lets every crawler in.

The manifest's name and description are the desktop entry's, so that the installed page and
the desktop's program go by the same name; its colours are the page's (race.css). The
worker's source is web/site/service_worker.js; this writes before it the version of the kept
files and their list."""
import configparser
import hashlib
import json
from pathlib import Path

import images

MANIFEST = 'manifest.webmanifest'
MASKABLE_ICON = 'icon-maskable-512.png'
MASKABLE_SIZE = 512
ROBOTS = 'robots.txt'
# Every crawler may read everything; a host's robots.txt is only read at its root.
ROBOTS_TEXT = b'User-agent: *\nAllow: /\n'
# The app's identity, the same on every host: the desktop entry's name, and the app id of
# the desktop's window on Wayland.
APP_ID = 'race'
WORKER = 'service_worker.js'
REGISTRATION = 'service_worker_registration.js'
REGISTRATION_MODULE = f'race/{REGISTRATION}'
# What index.html has beyond what race.html has: the manifest at the end of its head, and the
# worker's registration at the end of its body, after the import map, which no module script
# may come before.
HEAD = f'<link rel="manifest" href="{MANIFEST}">\n'
MODULES = f'<script type="module">import "{REGISTRATION_MODULE}";</script>\n'


def modules(sources):
    """What index.html's import map holds beyond race.html's, by module name."""
    return {REGISTRATION_MODULE: (Path(sources) / REGISTRATION).read_text(encoding='utf-8')}


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str  # keys keep their case: Name[ru] is not Name
    parser.read(path, encoding='utf-8')
    return parser['Desktop Entry']


def icons(pams):
    """Each icon as its file name, width, height and PNG."""
    for pam in pams:
        width, height, rows = images.read_pam(Path(pam).read_bytes())
        yield f'icon-{width}.png', width, height, images.png(width, height, rows, images.RGBA)


def maskable_icon(pam, background):
    """The icon on the page's background, its picture inside a mask's safe zone: the one a
    launcher crops to its own shape."""
    width, height, rows = images.read_pam(Path(pam).read_bytes())
    rows = images.maskable(width, height, rows, MASKABLE_SIZE, hex_colour(background))
    return images.png(MASKABLE_SIZE, MASKABLE_SIZE, rows, images.RGB)


def hex_colour(text):
    return bytes.fromhex(text.removeprefix('#'))


def manifest(entry, icon_list, colours):
    """colours: the page's theme (its caption bar) and background colours, as #rrggbb."""
    icons_json = [{'src': name, 'sizes': f'{width}x{height}', 'type': 'image/png'}
                  for name, width, height, _ in icon_list]
    icons_json.append({'src': MASKABLE_ICON, 'sizes': f'{MASKABLE_SIZE}x{MASKABLE_SIZE}',
                       'type': 'image/png', 'purpose': 'maskable'})
    return json.dumps({
        'id': APP_ID,
        'name': entry['Name'],
        'short_name': entry['Name'],
        'description': entry['Comment'],
        'lang': 'en',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        'theme_color': colours['theme'],
        'background_color': colours['background'],
        'icons': icons_json,
    }, ensure_ascii=False, indent=2).encode('utf-8') + b'\n'


def worker(source, kept):
    """The worker's source after its constants: the kept files' version, a digest of them all,
    and their addresses, the folder's own ("./", the manifest's start) first."""
    digest = hashlib.sha256()
    for name in sorted(kept):
        digest.update(name.encode('utf-8') + b'\0' + kept[name])
    constants = (f'const kVersion = {json.dumps(digest.hexdigest()[:16])};\n'
                 f'const kKeptFiles = {json.dumps(["./", *sorted(kept)])};\n')
    return (constants + source).encode('utf-8')


def write(folder, page, entry_path, icon_pams, icon_pam, colours, worker_source):
    """page: index.html's text; icon_pams: the icon's PAM files as the icon converter wrote
    them, at whole multiples of icon_pam, the icon itself; colours as manifest() takes them."""
    icon_list = list(icons(icon_pams))
    files = {'index.html': page.encode('utf-8')}
    files.update((name, data) for name, _, _, data in icon_list)
    files[MASKABLE_ICON] = maskable_icon(icon_pam, colours['background'])
    files[MANIFEST] = manifest(desktop_entry(entry_path), icon_list, colours)
    files[WORKER] = worker(Path(worker_source).read_text(encoding='utf-8'), files)
    # Only a crawler reads it, never the page offline.
    files[ROBOTS] = ROBOTS_TEXT
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)
