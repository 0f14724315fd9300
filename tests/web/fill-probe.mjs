// The rasteriser's ceiling on this machine, without the game: each argument is a query of
// fill-probe.html, optionally "@RATIO" for the device pixel ratio (3 otherwise), e.g.
//   node tests/web/fill-probe.mjs quads=0 "quads=1&blend=1" "quads=1&blend=1&mip=1" "quads=1&scale=0.67"
import path from 'node:path';
import { serve, launch, PHONE } from './harness.mjs';

const server = await serve(path.dirname(new URL(import.meta.url).pathname));
const browser = await launch();
try {
  for (const arg of process.argv.slice(2)) {
    const [query, ratio] = arg.split('@');
    const page = await (await browser.newContext({ ...PHONE, deviceScaleFactor: Number(ratio || 3) })).newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/fill-probe.html?${query}`);
    await page.waitForFunction(() => window.result, null, { timeout: 60000 });
    console.log(arg.padEnd(40), JSON.stringify(await page.evaluate(() => window.result)));
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
