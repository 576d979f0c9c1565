// The page's start: the core loaded, the title from the page's own file name, the window as
// FormCreate leaves it, the input held until then replayed, then the decimal mark from the
// browser's language. A start that fails says why where the window was.
import {RaceCore} from 'race/core.js';
import {PageDecimalMark} from 'race/decimal_mark.js';
import {TForm1} from 'race/form1.js';
import {HeldInput} from 'race/held_input.js';

// Runs one step of the start; a failure names the step.
async function Step(what, action) {
  try {
    return await action();
  } catch (error) {
    throw new Error(`${what} (${error.message})`, {cause: error});
  }
}

// Back to the browser's loop between the start's steps, each a task of its own: a slow phone
// takes input and paints in between, while the start guard holds what would reach the
// window. A message, not a timer, which a hidden page would make wait.
function Yield() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

async function Start() {
  const core = await Step('its core could not be loaded', () => RaceCore.Load());
  await Yield();
  const path =
      await Step('its address could not be decoded', () => decodeURIComponent(location.pathname));
  const title = core.ApplicationTitle(path);
  document.title = title;
  document.getElementById('Title').textContent = title;
  const mark = new PageDecimalMark(core);
  await Yield();

  // From here to ready in one task: the window's handlers, once there, take what the start
  // guard lets through.
  const form = new TForm1(core, title, mark);
  form.FormCreate();
  HeldInput.Replay(window.RaceStartGuard.End());
  document.documentElement.dataset.ready = 'true';
  mark.ReadAside();
}

function ShowStartFailure(error) {
  window.RaceStartGuard.End();
  const form = document.getElementById('Form1');
  form.inert = true;
  form.hidden = true;
  const ended = document.getElementById('Ended');
  ended.textContent = `The calculator could not start: ${error.message}.`;
  ended.hidden = false;
}

try {
  await Start();
} catch (error) {
  ShowStartFailure(error);
}
