// The family sheets site of the example tree in a real browser (Debian's
// chromium, headless, through file://): the frame set, the menu, a contents
// page, a family sheet and a child's own sheet; then every page is crawled
// and every reference into the site must name an existing file with exactly
// that case.
//
//   node site_test.mjs BRANTOVEL_CLI TREE.ged [SCREENSHOT.png]
//
// Exits 77 (skipped) when playwright-core or chromium is not installed.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';

const SKIP = 77;
const CHROMIUM = '/usr/bin/chromium';

const [cli, tree, screenshot = path.join(os.tmpdir(), 'brantovel-gezinsbladen.png')] = process.argv.slice(2);
if (!cli || !tree) {
  console.error('gebruik: node site_test.mjs BRANTOVEL_CLI BESTAND.ged [SCHERMAFDRUK.png]');
  process.exit(2);
}

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  console.log('SKIP: playwright-core is niet geïnstalleerd (npm ci in tests/browser)');
  process.exit(SKIP);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log(`SKIP: ${CHROMIUM} ontbreekt`);
  process.exit(SKIP);
}

// The site, written by the command-line program into a fresh folder.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'brantovel-browser-'));
const input = path.join(work, 'invoer');
fs.mkdirSync(input);
fs.copyFileSync(tree, path.join(input, 'stamboom.ged'));
execFileSync(cli, ['--uitvoermap', work, path.join(input, 'stamboom.ged'), 'gezinsbladen'], {
  env: { ...process.env, XDG_CONFIG_HOME: path.join(work, 'config') },
  stdio: ['ignore', 'ignore', 'inherit'],
});
const root = path.join(work, 'stamboom', 'GezinsBladen');
assert.ok(fs.existsSync(path.join(root, 'index.htm')), 'the site has its frame set');

// A new, empty profile: the network is closed and nothing may be fetched.
const browser = await chromium.launchPersistentContext(path.join(work, 'chromium'), {
  executablePath: CHROMIUM,
  headless: true,
  viewport: { width: 1200, height: 800 },
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log(`ok   ${name}`);
  } catch (error) {
    results.push([name, false]);
    console.log(`FOUT ${name}\n     ${error.message.split('\n').join('\n     ')}`);
  }
}

const fileName = (url) => decodeURIComponent(new URL(url).pathname.split('/').pop());

async function waitForFrameFile(page, frameName, predicate) {
  const frame = page.frame({ name: frameName });
  await frame.waitForLoadState();
  for (let i = 0; i < 100 && !predicate(frame.url()); i++) await page.waitForTimeout(50);
  return frame;
}

try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.join(root, 'index.htm')).href);

  await check('the frame set shows its three frames', async () => {
    const expected = { kopindex: 'KopIndex.htm', menuindex: 'MenuIndex.htm', inhoudindex: 'InhoudIndex.htm' };
    for (const [name, file] of Object.entries(expected)) {
      const frame = page.frame({ name });
      assert.ok(frame, `frame ${name}`);
      await frame.waitForLoadState();
      assert.equal(fileName(frame.url()), file);
    }
    const banner = page.frame({ name: 'kopindex' }).locator('img');
    assert.equal(await banner.evaluate((img) => img.complete && img.naturalWidth), 600, 'the banner image loads');
    const letters = page.frame({ name: 'menuindex' }).locator('a[class="1"]');
    assert.equal(await letters.count(), 26);
    assert.match(await page.frame({ name: 'inhoudindex' }).locator('body').innerText(), /Inleiding/);
  });

  // The letter of the first surname of the tree that has a contents page with names.
  let letter = null;
  await check('a letter in the menu shows its contents page', async () => {
    const menu = page.frame({ name: 'menuindex' });
    for (const candidate of 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') {
      await menu.getByRole('link', { name: candidate, exact: true }).click();
      const contents = await waitForFrameFile(page, 'inhoudindex', (url) => fileName(url) === `inhoud${candidate}.htm`);
      assert.equal(fileName(contents.url()), `inhoud${candidate}.htm`);
      assert.equal(await contents.title(), `inhoud${candidate}`);
      if (await contents.locator('a[class="1"]').count() > 0) {
        letter = candidate;
        break;
      }
    }
    assert.ok(letter, 'some letter lists names');
  });

  let sheet = null;
  await check('a name on the contents page shows its family sheet', async () => {
    const contents = page.frame({ name: 'inhoudindex' });
    const names = contents.locator('a[class="1"]');
    // The first sheet that lists a child with a sheet of its own, else the first sheet.
    const count = await names.count();
    for (let i = 0; i < count; i++) {
      const target = await names.nth(i).getAttribute('href');
      await page.frame({ name: 'inhoudindex' }).locator('a[class="1"]').nth(i).click();
      const frame = await waitForFrameFile(page, 'inhoudindex', (url) => url.includes('/Paginas/'));
      assert.ok(frame.url().includes('/Paginas/'), `${target} opens a sheet`);
      assert.equal(await frame.locator('h6.vader').count(), 1, 'a family sheet has a father heading');
      if (!sheet || await frame.locator('li.kinderen a[href$=".htm"]').count() > 0) sheet = frame.url();
      if (await frame.locator('li.kinderen a[href$=".htm"]').count() > 0) break;
      await page.frame({ name: 'menuindex' }).getByRole('link', { name: letter, exact: true }).click();
      await waitForFrameFile(page, 'inhoudindex', (url) => fileName(url) === `inhoud${letter}.htm`);
    }
    assert.ok(sheet);
    await page.screenshot({ path: screenshot });
    console.log(`     schermafdruk: ${screenshot}`);
  });

  await check("a child's name goes to the child's own sheet", async () => {
    const frame = page.frame({ name: 'inhoudindex' });
    const child = frame.locator('li.kinderen a[href$=".htm"]').first();
    assert.ok(await child.count() > 0, 'the sheet lists a child with a sheet of its own');
    const item = await child.evaluate((a) => a.closest('li').innerText);
    const childName = item.split(',')[0].split('\n')[0].trim();
    const before = frame.url();
    await child.click();
    const own = await waitForFrameFile(page, 'inhoudindex', (url) => url !== before);
    assert.notEqual(own.url(), before);
    const headings = (await own.locator('h6.vader').innerText()) + ' ' + (await own.locator('h6.moeder').innerText());
    assert.ok(headings.replace(/\s+/g, ' ').includes(childName.replace(/\s+/g, ' ')),
              `"${childName}" heads the sheet (${headings.trim()})`);
  });

  await check('a folder opened on its own sends the browser to the frame set', async () => {
    const deep = fs.readdirSync(path.join(root, 'Paginas'), { withFileTypes: true }).find((d) => d.isDirectory());
    const surnames = fs.readdirSync(path.join(root, 'Paginas', deep.name), { withFileTypes: true }).find((d) => d.isDirectory());
    const folder = path.join(root, 'Paginas', deep.name, surnames.name, 'index.htm');
    const alone = await browser.newPage();
    await alone.goto(pathToFileURL(folder).href);
    await alone.waitForURL((url) => fileName(url.href) === 'index.htm' && url.href.endsWith('/GezinsBladen/index.htm'));
    assert.equal(alone.frames().length, 4, 'the frame set with its three frames');
    await alone.close();
  });

  await check('every reference into the site names an existing file with exactly that case', async () => {
    // Scripts off, so that a folder's redirect page stays where it is.
    const crawler = await browser.newPage();
    const cdp = await browser.newCDPSession(crawler);
    await cdp.send('Emulation.setScriptExecutionDisabled', { value: true });
    const pages = fs.readdirSync(root, { recursive: true }).filter((f) => f.endsWith('.htm'));
    const broken = [];
    let checked = 0;
    for (const file of pages) {
      const url = pathToFileURL(path.join(root, file)).href;
      await crawler.goto(url);
      const references = await crawler.evaluate(() => {
        const found = [];
        const add = (value) => found.push(new URL(value, document.baseURI).href);
        for (const el of document.querySelectorAll('[href]')) add(el.getAttribute('href'));
        for (const el of document.querySelectorAll('[src]')) add(el.getAttribute('src'));
        for (const el of document.querySelectorAll('[background]')) add(el.getAttribute('background'));
        for (const el of document.querySelectorAll('[onclick]'))
          for (const m of el.getAttribute('onclick').matchAll(/window\.open\(\s*"([^"]*)"/g)) add(m[1]);
        return found;
      });
      for (const reference of references) {
        const target = new URL(reference);
        if (target.protocol !== 'file:') continue;
        const withoutFragment = fileURLToPath(target.href.split('#')[0]);
        if (!withoutFragment.startsWith(root)) continue;
        if (target.href.split('#')[0] === url) continue;  // "#key" on the page itself
        checked++;
        // Exactly that case: the name must be one of its folder's entries.
        const folder = path.dirname(withoutFragment);
        const exists = fs.existsSync(folder) && fs.readdirSync(folder).includes(path.basename(withoutFragment)) &&
                       fs.statSync(withoutFragment).isFile();
        if (!exists) broken.push(`${file} -> ${path.relative(root, withoutFragment)}`);
      }
    }
    await crawler.close();
    console.log(`     ${pages.length} pagina's, ${checked} verwijzingen`);
    assert.ok(pages.length > 30 && checked >= 2 * pages.length, 'the whole site was crawled');
    assert.deepEqual(broken, []);
  });
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}

const failed = results.filter(([, ok]) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
