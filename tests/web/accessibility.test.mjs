// What a screen reader gets, read from Chromium's own accessibility tree: every control named
// as on the desktop, the grid with its headers, the picture with the task's text, the error
// box as an alert dialog; and axe-core's rules with no violation in each state of the page.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';

import * as race from './support/race_page.mjs';

const kAxe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const kForm = race.ReadForm();
const Caption = (name) => kForm.children.find((c) => c.name === name).properties.Caption;
const kStrings = race.ReadStrings();

// The task as the desktop's screen reader speaks it: a block's lines joined, the italics'
// marks dropped; compared with its white space collapsed, as the tree flattens it.
const Spoken = (text) => text.replaceAll('*', '').replace(/\s+/g, ' ').trim();
const kTask = Spoken(fs.readFileSync(race.Resource('task_text.txt'), 'utf8'));

let browser;
before(async () => {
  browser = await race.LaunchBrowser();
});
after(async () => {
  await browser?.close();
});

// The nodes of the full tree that are not ignored: {role, name, description, focused, parent}.
async function AccessibilityTree(page) {
  const session = await page.context().newCDPSession(page);
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const by_id = new Map(nodes.map((node) => [node.nodeId, node]));
  const Property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
  return nodes.filter((node) => !node.ignored).map((node) => ({
                                                     role: node.role?.value,
                                                     name: node.name?.value ?? '',
                                                     description: node.description?.value ?? '',
                                                     focused: Property(node, 'focused') === true,
                                                     parent_role:
                                                         by_id.get(node.parentId)?.role?.value,
                                                     node,
                                                     by_id,
                                                   }));
}

function Only(tree, role, name) {
  const found = tree.filter((n) => n.role === role && (name === undefined || n.name === name));
  assert.equal(found.length, 1, `one ${role} named ${JSON.stringify(name)}: ${found.length}`);
  return found[0];
}

// Every node below `node` that is not ignored.
function Inside(tree, node) {
  const ids = new Set([node.node.nodeId]);
  const inside = [];
  for (const candidate of tree) {
    let parent = candidate.node.parentId;
    while (parent && !ids.has(parent))
      parent = candidate.by_id.get(parent)?.parentId;
    if (parent) inside.push(candidate);
  }
  return inside;
}

test('the buttons, the edit field and the picture are named as on the desktop', async () => {
  const page = await race.FreshRace(browser);
  const tree = await AccessibilityTree(page);
  for (const id of [65388, 65363, 65361])
    Only(tree, 'button', race.ShownCaption(kStrings.get(id)));
  assert.equal(tree.filter((n) => n.role === 'button').length, 3, 'no other button');
  const edit = Only(tree, 'textbox', Caption('Label1'));
  assert.equal(edit.focused, true, 'the caret is in the edit field');
  const image = Only(tree, 'image', Caption('Label5'));
  assert.equal(Spoken(image.description), kTask);
  assert.equal(tree.filter((n) => n.role === 'alertdialog').length, 0, 'no box yet');
});

test('the grid is named by its label, with its column headers and cells', async () => {
  const page = await race.FreshRace(browser);
  await race.TypeDiameter(page, '1');
  await page.keyboard.press('Enter');
  const tree = await AccessibilityTree(page);
  const grid = Only(tree, 'grid', Caption('Label4'));
  const inside = Inside(tree, grid);
  const rows = race.RaceTable('1', '.').rows;
  assert.deepEqual(
      inside.filter((n) => n.role === 'columnheader').map((n) => n.name),
      rows[0],
  );
  const cells = inside.filter((n) => n.role === 'gridcell').map((n) => n.name);
  assert.deepEqual(cells, rows.slice(1).flat());
  assert.equal(inside.filter((n) => n.role === 'row').length, rows.length);
});

test('the error box is an alert dialog named by the title, its OK focused', async () => {
  const page = await race.FreshRace(browser);
  await race.TypeDiameter(page, 'abc');
  await page.keyboard.press('Enter');
  const tree = await AccessibilityTree(page);
  const box = Only(tree, 'alertdialog', await page.title());
  const inside = Inside(tree, box);
  const ok = inside.find((n) => n.role === 'button');
  assert.equal(ok?.name, race.ShownCaption(kStrings.get(65388)));
  assert.equal(ok.focused, true);
  const text = '\'abc\' is not a valid floating point value.';
  assert.ok(
      box.description === text || inside.some((n) => n.name === text),
      'the message is in the box',
  );
  await page.click('#ErrorBoxOK');
  const closed = await AccessibilityTree(page);
  assert.equal(closed.filter((n) => n.role === 'alertdialog').length, 0, 'gone after OK');
});

// axe-core run in the page as it is when the test calls it. Evaluated from outside, not added
// as a script element, which the page's policy refuses.
async function Violations(page) {
  await page.evaluate(fs.readFileSync(kAxe, 'utf8'));
  const violations = await page.evaluate(async () => (await axe.run(document)).violations);
  return violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`);
}

test('axe-core finds no violation', async (t) => {
  const states = [
    ['at the start', async () => {}],
    [
      'with the grid filled and focused',
      async (page) => {
        await race.TypeDiameter(page, '1');
        await page.keyboard.press('Enter');
        await page.focus('#StringGrid1');
        await page.keyboard.press('Shift+ArrowDown');
      }
    ],
    [
      'with the error box open',
      async (page) => {
        await race.TypeDiameter(page, '4E307');
        await page.keyboard.press('Enter');
      }
    ],
  ];
  for (const [state, Reach] of states) {
    await t.test(state, async () => {
      const page = await race.FreshRace(browser);
      await Reach(page);
      assert.deepEqual(await Violations(page), []);
    });
  }
});
