// A script that uses every part of the API, compiled strictly against kocpu.d.ts.
import {
    Area, Batch, Block, Conversion, Cpu, DesignationError, Diagnosis, FAMILIES, KocpuError, ListItem, Location,
    radix, readTagList, ready, TagList,
} from "./kocpu";

async function use(): Promise<number> {
    await ready;
    const cpu: Cpu = new Cpu(FAMILIES[0]);
    const conversion: Conversion = cpu.convert("D100", 1);
    const diagnosis: Diagnosis = cpu.diagnose("d100", { count: 1, wordAccess: true });
    const batch: Batch = cpu.convertMany(["D0", new Uint8Array([68, 49])]);
    const addresses: Uint32Array = batch.addresses;
    for (const item of batch) if (!item.accepted) console.log((item as Diagnosis).message);
    const locations: readonly Location[] = cpu.where(0x8400);
    const areas: readonly Area[] = cpu.memoryMap();
    const blocks: readonly Block[] = cpu.blocks();
    const list: TagList = readTagList("D100\n", { column: 1, delimiter: "comma", header: false, name: "x" });
    const items: ListItem[] = cpu.listItems(list, { file: "tags.txt", strict: true, count: null });
    const one: ListItem = cpu.listItem("D100", { line: 1, columns: { tag: "a" } });
    const code: number = cpu.deviceCode(0xA8, { number: 5 }).code;
    const svg: string = cpu.mapSvg();
    const guarded: boolean = cpu.writeProtected(0x29000, 0x29FFF);
    try {
        cpu.convert("D1024");
    } catch (error) {
        if (error instanceof DesignationError) console.log(error.diagnosis.reasonName, error.position);
        else if (error instanceof KocpuError) console.log(error.resultName);
    }
    cpu[Symbol.dispose]();
    return conversion.address + (diagnosis.position ?? 0) + addresses.length + locations.length + areas.length +
        blocks.length + items.length + Object.keys(one).length + code + svg.length + Number(guarded) + radix("1F", 16) +
        Number(cpu.closed);
}
void use();
