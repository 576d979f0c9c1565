// The page's start: the core loaded, the title from the page's own file name, the decimal
// mark from the browser's language, then the window as FormCreate leaves it.
import {RaceCore} from 'race/core.js';
import {BrowserDecimalSeparator} from 'race/decimal_mark.js';
import {TForm1} from 'race/form1.js';

const core = await RaceCore.Load();
const title = core.ApplicationTitle(decodeURIComponent(location.pathname));
document.title = title;
document.getElementById('Title').textContent = title;
core.LoadDecimalMark(BrowserDecimalSeparator());
window.addEventListener('languagechange', () => core.LoadDecimalMark(BrowserDecimalSeparator()));

const form = new TForm1(core, title);
form.FormCreate();
document.documentElement.dataset.ready = 'true';
