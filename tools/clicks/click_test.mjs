// Clicks through the demo report as a user does, in headless Chromium driven by puppeteer-core:
// the report is opened from the front end's outer page "Quorvane.html", and each click must land
// on the expected page in the expected window.
//
//   node tools/clicks/click_test.mjs REPORT_ROOT [PNG]
//
// REPORT_ROOT holds the report of the sample project in examples/ (every output on); PNG, when
// given, receives a screenshot of the outer page as first opened. The browser is Debian's
// /usr/bin/chromium (or $CHROMIUM) with a fresh profile; nothing is downloaded. Prints one line per
// click and a closing "N passed, N failed" line; exits 1 when a click lands anywhere else.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(process.argv[2] ?? '');
const screenshot = process.argv[3];
if (!process.argv[2] || !fs.existsSync(path.join(root, 'Quorvane.html'))) {
  console.error('click_test: no Quorvane.html in ' + root);
  process.exit(1);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const waitMs = 15000;

const page_url = (relative) => pathToFileURL(path.join(root, relative)).href;

class Failure extends Error {}

async function until(condition, what) {
  const end = Date.now() + waitMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Failure('waited in vain for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The frame of `tab` named `name`, once it exists.
async function frame(tab, name) {
  return until(async () => {
    for (const candidate of tab.frames()) {
      if (candidate.detached) continue;
      const own = await candidate.evaluate(() => window.name).catch(() => null);
      if (own === name) return candidate;
    }
    return null;
  }, 'a frame named "' + name + '" in ' + tab.url());
}

// Waits until the frame `name` of `tab` shows `relative` (a page of the report).
async function shows(tab, name, relative) {
  const expected = page_url(relative);
  let seen = '';
  await until(async () => {
    seen = (await frame(tab, name)).url();
    return seen === expected;
  }, 'frame "' + name + '" to show ' + relative).catch((failure) => {
    throw new Failure(failure.message + ' (it shows ' + seen + ')');
  });
  return frame(tab, name);
}

// Clicks the link `selector` in the frame `name` of `tab` with the mouse, the window brought to
// the front first as a user does (a window behind another is not drawn, so nothing in it could be
// clicked).
async function click(tab, name, selector) {
  await tab.bringToFront();
  const link = await (await frame(tab, name)).waitForSelector(selector, {timeout: waitMs});
  await link.click();
}

async function text(tab, name) {
  return (await frame(tab, name)).evaluate(() => document.body.innerText);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-clicks-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  protocolTimeout: 60000,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
// Every window the report opens after the first one.
const windows = [];
browser.on('targetcreated', (target) => {
  if (target.type() === 'page') windows.push(target);
});
const newWindows = async (before) => {
  await new Promise((resolve) => setTimeout(resolve, 300)); // a window opens asynchronously
  return windows.length - before;
};

let passed = 0, failed = 0;
async function step(what, body) {
  try {
    await body();
    passed++;
    console.log('clicks: ' + what + ': ok');
  } catch (failure) {
    failed++;
    console.log('clicks: ' + what + ': FAILED: ' + failure.message);
    throw new Failure(failure.message);
  }
}

let fileWindow = null;
try {
  const main = await browser.newPage();
  await main.setViewport({width: 1280, height: 900});
  let dashboardLoads = 0;
  main.on('framenavigated', async (navigated) => {
    const own = await navigated.evaluate(() => window.name).catch(() => '');
    if (own === 'Dashboard') dashboardLoads++;
  });

  await step('the outer page frames the dashboard and Index2.html', async () => {
    await main.goto(page_url('Quorvane.html'), {waitUntil: 'load'});
    await shows(main, 'Dashboard', 'Details/html/Dashboard_Structure.html');
    await shows(main, 'Details', 'Index2.html');
    await shows(main, 'Dashboard_Main', 'Details/html/dashboard_main.html');
    await shows(main, 'Dashboard_Details', 'Details/QuorvaneExtras/Structure.html');
    if (!(await text(main, 'Details')).includes('Report generated from Quorvane'))
      throw new Failure('Index2.html shows no footer');
    if (screenshot) await main.screenshot({path: screenshot});
  });

  await step('a file on the structure page opens that file\'s window', async () => {
    const before = windows.length;
    await click(main, 'Dashboard_Details', 'a.filelink[href="../File_1/f1_MainScript.html"]');
    await until(() => windows.length > before, 'the window of file 1');
    fileWindow = await windows[before].page();
    await until(() => fileWindow.url() === page_url('Details/File_1/f1_MainScript.html'),
                'the window of file 1 to show f1_MainScript.html');
    const name = await fileWindow.evaluate(() => window.name);
    if (name !== 'f1') throw new Failure('the window is named "' + name + '", not "f1"');
    await shows(fileWindow, 'f1_ObjectList', 'Details/File_1/Script/f1_Scripts_Custom.html');
  });

  await step('"Structure" on a list page changes the dashboard frame, no new window', async () => {
    await click(main, 'Dashboard_Main', 'a.mainbutton[href="../QuorvaneExtras/Analysis.html"]');
    await shows(main, 'Dashboard_Details', 'Details/QuorvaneExtras/Analysis.html');
    const before = windows.length, loads = dashboardLoads;
    await click(fileWindow, 'f1_ObjectList', 'a.Menu[href="../../../Details/html/Dashboard_Structure.html"]');
    await until(() => dashboardLoads > loads, 'the dashboard frame to load again');
    await shows(main, 'Dashboard', 'Details/html/Dashboard_Structure.html');
    await shows(main, 'Dashboard_Details', 'Details/QuorvaneExtras/Structure.html');
    if (await newWindows(before)) throw new Failure('a new window opened');
    await shows(fileWindow, 'f1_ObjectList', 'Details/File_1/Script/f1_Scripts_Custom.html');
  });

  await step('an object on a category page shows in its file\'s window', async () => {
    await click(main, 'Dashboard_Main', 'a.mainbutton[href="../QuorvaneExtras/Err_Warn.html"]');
    await shows(main, 'Dashboard_Details', 'Details/QuorvaneExtras/Err_Warn.html');
    await click(main, 'EW_list', 'a[href="FatalErrors.html"]');
    await shows(main, 'EW_detail', 'Details/QuorvaneExtras/FatalErrors.html');
    const before = windows.length;
    await click(main, 'EW_detail', 'a[href="../../Details/File_1/Script/f1_S4.html"]');
    await shows(fileWindow, 'f1_Detl_Xref_Panel', 'Details/File_1/Script/f1_S4.html');
    await shows(fileWindow, 'f1_Detl_Panel', 'Details/File_1/Script/f1_S4_D.html');
    await shows(fileWindow, 'f1_Xref_Panel', 'Details/File_1/Script/f1_S4_X.html');
    if (!(await text(fileWindow, 'f1_Detl_Panel')).includes('Archive Old Customers (4)'))
      throw new Failure('the details panel does not show script 4');
    if (await newWindows(before)) throw new Failure('a new window opened');
  });

  await step('a cross-reference in the file\'s window shows the object it names', async () => {
    const before = windows.length;
    await click(fileWindow, 'f1_ObjectList', 'a[href="f1_S1.html"]');
    await shows(fileWindow, 'f1_Detl_Panel', 'Details/File_1/Script/f1_S1_D.html');
    await click(fileWindow, 'f1_Detl_Panel', 'a[href="../../../Details/File_1/Field/f1_F9.html"]');
    await shows(fileWindow, 'f1_Detl_Xref_Panel', 'Details/File_1/Field/f1_F9.html');
    await shows(fileWindow, 'f1_Detl_Panel', 'Details/File_1/Field/f1_F9_D.html');
    if (!(await text(fileWindow, 'f1_Detl_Panel')).includes('gMessage'))
      throw new Failure('the details panel does not show the field gMessage');
    if (await newWindows(before)) throw new Failure('a new window opened');
  });
} catch (failure) {
  if (!(failure instanceof Failure)) {
    failed++;
    console.log('clicks: ' + (failure.stack || failure));
  }
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log('clicks: ' + passed + ' passed, ' + failed + ' failed');
process.exit(failed === 0 ? 0 : 1);
