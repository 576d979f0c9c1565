// The page's start: the core loaded, the title from the page's own file name, the window as
// FormCreate leaves it and taking every input, then the decimal mark from the browser's
// language.
import {RaceCore} from 'race/core.js';
import {PageDecimalMark} from 'race/decimal_mark.js';
import {TForm1} from 'race/form1.js';
import {EndStartGuard} from 'race/start_guard.js';

const core = await RaceCore.Load();
const title = core.ApplicationTitle(decodeURIComponent(location.pathname));
document.title = title;
document.getElementById('Title').textContent = title;
const mark = new PageDecimalMark(core);

const form = new TForm1(core, title, mark);
form.FormCreate();
EndStartGuard();
document.documentElement.dataset.ready = 'true';
setTimeout(() => mark.Ensure());
