#!/usr/bin/env python3
"""The content as the browser build ships it: every JSON file minified (the same values,
no whitespace: half the bytes to download), other files copied; the debug tool's content
left out unless --debugtool. Usage: pack_content.py SOURCE_DIR OUT_DIR [--debugtool]"""
import json
import os
import shutil
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    keep_debugtool = '--debugtool' in sys.argv[3:]
    if os.path.isdir(out):
        shutil.rmtree(out)
    for folder, _, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        if not keep_debugtool and 'debugtool' in relative.split(os.sep):
            continue
        for name in files:
            if not keep_debugtool and name.startswith('debugtool'):
                continue
            src = os.path.join(folder, name)
            dst = os.path.join(out, relative, name)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if name.endswith('.json'):
                with open(src, encoding='utf-8') as f:
                    try:
                        value = json.load(f)
                    except json.JSONDecodeError as e:
                        sys.exit(f'{src}: not JSON ({e})')
                with open(dst, 'w', encoding='utf-8') as f:
                    json.dump(value, f, ensure_ascii=False, separators=(',', ':'))
            else:
                shutil.copyfile(src, dst)


if __name__ == '__main__':
    main()
